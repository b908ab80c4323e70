// Values kept per font and text (inside platform/ only), such as a text's width or its layout.
#pragma once

#include <QFont>
#include <QString>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

// A window paints with a handful of fonts, most calls in the font of the call before, and the same
// texts again and again: what a text costs to work out is kept, per font at a resolution and text,
// for the whole run; past the count given all start again. The caller holds a lock of its own.
template <class Value>
class FontTexts {
 public:
  explicit FontTexts(std::size_t kept) : kept_(kept) {}

  // The value kept for text in font at dpi, made by make() when there is none.
  template <class Make>
  Value& Get(const QFont& font, int dpi, const QString& text, Make make) {
    if (count_ >= kept_) {
      fonts_.clear();
      last_ = nullptr;
      count_ = 0;
    }
    auto& texts = In(font, dpi).texts;
    auto it = texts.find(text);
    if (it == texts.end()) {
      it = texts.emplace(text, make()).first;
      ++count_;
    }
    return it->second;
  }

 private:
  struct Font {
    QFont font;
    int dpi;
    std::unordered_map<QString, Value> texts;
  };

  Font& In(const QFont& font, int dpi) {
    if (last_ != nullptr && last_->dpi == dpi && last_->font == font) return *last_;
    for (auto& f : fonts_) {
      if (f->dpi == dpi && f->font == font) return *(last_ = f.get());
    }
    fonts_.push_back(std::make_unique<Font>(Font{font, dpi, {}}));
    return *(last_ = fonts_.back().get());
  }

  std::size_t kept_;
  std::vector<std::unique_ptr<Font>> fonts_;
  Font* last_ = nullptr;
  std::size_t count_ = 0;
};
