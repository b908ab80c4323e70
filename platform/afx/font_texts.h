// Values kept per font and text (inside platform/ only), such as a text's width or its layout.
#pragma once

#include <QFont>
#include <QString>
#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

// A window paints with a handful of fonts, most calls in the font of the call before, and the same
// texts again and again: what a text costs to work out is kept, per font at a resolution and text.
// Past the count given, the text used longest ago makes room for the new one, so that no call
// pays for more than one text let go. The caller holds a lock of its own.
template <class Value>
class FontTexts {
 public:
  explicit FontTexts(std::size_t kept) : kept_(kept) {}

  // The value kept for text in font at dpi, made by make() when there is none.
  template <class Make>
  Value& Get(const QFont& font, int dpi, const QString& text, Make make) {
    Font& f = In(font, dpi);
    auto it = f.texts.find(text);
    if (it != f.texts.end()) {
      uses_.splice(uses_.begin(), uses_, it->second);
      return it->second->value;
    }
    if (uses_.size() >= kept_) LetGoOldest(f);
    uses_.push_front(Use{&f, text, make()});
    f.texts.emplace(text, uses_.begin());
    return uses_.front().value;
  }

 private:
  struct Use;
  struct Font {
    QFont font;
    int dpi;
    std::unordered_map<QString, typename std::list<Use>::iterator> texts;
  };
  struct Use {
    Font* font;
    QString text;
    Value value;
  };

  Font& In(const QFont& font, int dpi) {
    if (last_ != nullptr && last_->dpi == dpi && last_->font == font) return *last_;
    for (auto& f : fonts_) {
      if (f->dpi == dpi && f->font == font) return *(last_ = f.get());
    }
    fonts_.push_back(std::make_unique<Font>(Font{font, dpi, {}}));
    return *(last_ = fonts_.back().get());
  }

  // A font left without texts goes too, but for the one a text is being kept in, so that fonts
  // painted with once are not looked through.
  void LetGoOldest(const Font& keeping) {
    Font* font = uses_.back().font;
    font->texts.erase(uses_.back().text);
    uses_.pop_back();
    if (!font->texts.empty() || font == &keeping) return;
    if (last_ == font) last_ = nullptr;
    for (auto f = fonts_.begin(); f != fonts_.end(); ++f) {
      if (f->get() == font) {
        fonts_.erase(f);
        return;
      }
    }
  }

  std::size_t kept_;
  std::vector<std::unique_ptr<Font>> fonts_;
  Font* last_ = nullptr;
  std::list<Use> uses_;  // the most recently used first
};
