/*
 * Prints documents through Qt behind the Win32 calls for printer device contexts. Open sets up a
 * QPrinter, StartDoc picks its output, the first StartPage starts the QPainter, and EndDoc or
 * AbortDoc finishes it; inDoc and inPage refuse calls made out of that order. Output to a file
 * goes to a temporary name first and takes the target's place only after the painter has ended
 * without error. A non-empty temp therefore marks a running document as a file, and an empty one
 * as a printer's job.
 */
#include "platform/afx/printer_dc.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "platform/afx/dc_impl.h"
#include "platform/afx/qt_text.h"
#include "platform/win/paths.h"

struct PrinterDcImpl {
  std::optional<QPrinter> printer;
  // Declared after printer so that it is destroyed first: a QPainter must not outlive the device
  // it paints on.
  std::optional<QPainter> painter;
  DEVMODE devMode{};
  bool inDoc = false;
  bool inPage = false;
  bool toPdf = false;
  std::string pdfFile;  // the chosen PDF file (file-system path)
  std::string target;   // the PDF file the running document replaces
  std::string temp;    // where the PDF is written until EndDoc

  // Does nothing when there is no temporary file, so a printer's job can call it too.
  void DropTemp() {
    if (!temp.empty()) ::unlink(temp.c_str());
    temp.clear();
  }
};

namespace {

// Counts from 1 across all device contexts of the process, which keeps StartDoc's result above
// zero.
int NextJob() {
  static int job = 0;
  return ++job;
}

// A Win32 printer's capabilities of the page Qt has set up.
int PageCaps(const QPrinter& printer, int index) {
  const QPageLayout layout = printer.pageLayout();
  const int dpi = printer.resolution();
  const QRect paint = layout.paintRectPixels(dpi);
  const QRect full = layout.fullRectPixels(dpi);
  const QRectF paintMm = layout.paintRect(QPageLayout::Millimeter);
  switch (index) {
    case HORZRES: return paint.width();
    case VERTRES: return paint.height();
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    case PHYSICALWIDTH: return full.width();
    case PHYSICALHEIGHT: return full.height();
    // The offsets are the unprintable margins in pixels. Open gives a PDF page zero margins, so
    // there they are 0 and the sizes are those of the whole A4 sheet: 210 by 297 mm in portrait.
    case PHYSICALOFFSETX: return paint.left() - full.left();
    case PHYSICALOFFSETY: return paint.top() - full.top();
    case HORZSIZE: return static_cast<int>(std::lround(paintMm.width()));
    case VERTSIZE: return static_cast<int>(std::lround(paintMm.height()));
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    default: return 0;
  }
}

// A new, empty temporary PDF beside target, in the same folder so that the rename replaces the
// target at once; made with the permissions any new file gets. Empty when the folder refuses it.
std::string MakeTempBeside(const std::string& target) {
  static unsigned serial = 0;
  // For /tmp/a.pdf in process 1234 the first name tried is /tmp/.a.pdf.1234.1.pdf. The process
  // number keeps two programs apart, the serial two documents of one program.
  const std::string stem = ParentOfPath(target) + "/." + std::string(LastPathComponent(target)) + "." +
                           std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = stem + std::to_string(++serial) + ".pdf";
    // O_EXCL makes the call fail on an existing name instead of opening somebody's file. The
    // descriptor is closed at once, since Qt opens the file again by its name.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    // Only a name already in use is worth another try; a missing or read-only folder would refuse
    // the next name as well.
    if (errno != EEXIST) break;
  }
  return {};
}

}  // namespace

DEVMODE DevModeOf(const PrinterChoice& choice, int dpi) {
  DEVMODE dm{};
  const std::string device = choice.toPdf ? std::string(kPdfPrinterName) : choice.printerName;
  // The structure starts zeroed and at most 31 bytes are copied, so the name always ends in a
  // null.
  std::strncpy(dm.dmDeviceName, device.c_str(), CCHDEVICENAME - 1);
  dm.dmFields = DM_ORIENTATION | DM_COPIES | DM_PRINTQUALITY;
  dm.dmOrientation = choice.orientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  dm.dmCopies = std::max<short>(1, choice.copies);
  dm.dmPrintQuality = static_cast<short>(dpi);
  return dm;
}

CPrinterDC::CPrinterDC() : printer_(std::make_unique<PrinterDcImpl>()) {
  impl_->target = DcImpl::Target::Device;
}

CPrinterDC::~CPrinterDC() {
  if (printer_->inDoc) AbortDoc();
}

BOOL CPrinterDC::Open(const PrinterChoice& choice) {
  PrinterDcImpl& p = *printer_;
  if (p.inDoc) return FALSE;
  const QString name = QStringFromCp932(choice.printerName);
  if (choice.toPdf) {
    p.printer.emplace(QPrinter::HighResolution);
    p.printer->setOutputFormat(QPrinter::PdfFormat);
    p.printer->setResolution(kPdfResolution);
    p.printer->setPageSize(QPageSize(QPageSize::A4));
    p.printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  } else {
    QPrinterInfo info = QPrinterInfo::printerInfo(name);
    // Returns before anything is changed, so a printer opened earlier stays usable.
    if (info.isNull()) return FALSE;
    p.printer.emplace(info, QPrinter::HighResolution);
    p.printer->setCopyCount(std::max<int>(1, choice.copies));
  }
  // With full page off, the paint rectangle leaves out the margins and the painter's origin is the
  // corner of the printable area.
  p.printer->setFullPage(false);
  p.printer->setPageOrientation(choice.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
  p.toPdf = choice.toPdf;
  p.pdfFile = choice.toPdf && !choice.outputFile.empty() ? ResolvePath(choice.outputFile) : std::string();

  // Taken after the printer is set up, because the resolution reported is the one Qt really uses.
  p.devMode = DevModeOf(choice, p.printer->resolution());

  // The pointer leads into the optional inside PrinterDcImpl, so it holds for as long as that
  // object does, and each capability is read from the page layout current at the call.
  QPrinter* printer = &*p.printer;
  impl_->deviceCaps = [printer](int index) { return PageCaps(*printer, index); };
  return TRUE;
}

int CPrinterDC::StartDoc(LPCSTR docName) {
  DOCINFO info{sizeof(DOCINFO), docName, nullptr, nullptr, 0};
  return StartDoc(&info);
}

int CPrinterDC::StartDoc(const DOCINFO* info) {
  PrinterDcImpl& p = *printer_;
  if (!p.printer || p.inDoc || info == nullptr) return SP_ERROR;
  const bool toFile = p.toPdf || info->lpszOutput != nullptr;
  // A file named in the DOCINFO wins over the one given to Open, and turns even a CUPS printer's
  // document into a PDF.
  p.target = info->lpszOutput != nullptr ? ResolvePath(info->lpszOutput) : p.pdfFile;
  if (toFile) {
    if (p.target.empty()) return SP_ERROR;
    p.temp = MakeTempBeside(p.target);
    if (p.temp.empty()) return SP_ERROR;
    p.printer->setOutputFileName(QString::fromStdString(p.temp));
    p.printer->setOutputFormat(QPrinter::PdfFormat);
  } else {
    // Name and format are set back because an earlier document on the same printer may have gone
    // to a file.
    p.printer->setOutputFileName(QString());
    p.printer->setOutputFormat(QPrinter::NativeFormat);
  }
  p.printer->setDocName(info->lpszDocName != nullptr ? QStringFromCp932(info->lpszDocName) : QString());
  p.inDoc = true;
  return NextJob();
}

int CPrinterDC::StartPage() {
  PrinterDcImpl& p = *printer_;
  if (!p.inDoc || p.inPage) return SP_ERROR;
  // QPainter::begin already opens the first page, so newPage is called from the second page on.
  // After a failed begin the painter is dropped, and the next StartPage tries again.
  if (!p.painter) {
    p.painter.emplace();
    if (!p.painter->begin(&*p.printer)) {
      p.painter.reset();
      return SP_ERROR;
    }
  } else if (!p.printer->newPage()) {
    return SP_ERROR;
  }
  p.inPage = true;
  AttachPaintDevice(this, &*p.printer, &*p.painter);
  return 1;
}

// No page break is sent here; it waits for the next StartPage, so the last page is not followed by
// a blank one.
int CPrinterDC::EndPage() {
  PrinterDcImpl& p = *printer_;
  if (!p.inPage) return SP_ERROR;
  p.inPage = false;
  // Between pages nothing reaches the printer.
  AttachPaintDevice(this, nullptr, nullptr);
  return 1;
}

int CPrinterDC::EndDoc() {
  PrinterDcImpl& p = *printer_;
  if (!p.inDoc) return SP_ERROR;
  if (p.inPage) EndPage();
  p.inDoc = false;
  const bool printed = p.painter.has_value();
  // Ending the painter writes out the rest of the PDF, so it has to come before the rename.
  const bool ended = !printed || p.painter->end();
  p.painter.reset();
  if (p.temp.empty()) return ended ? 1 : SP_ERROR;  // a printer's job
  if (!printed) {
    // No page: the previous file stays.
    p.DropTemp();
    return 1;
  }
  // When either step fails only the temporary file is removed; the target has not been touched
  // yet.
  if (!ended || std::rename(p.temp.c_str(), p.target.c_str()) != 0) {
    p.DropTemp();
    return SP_ERROR;
  }
  // The name is gone after the rename, and left set it would make a later printer's job look like
  // a file.
  p.temp.clear();
  return 1;
}

int CPrinterDC::AbortDoc() {
  PrinterDcImpl& p = *printer_;
  if (!p.inDoc) return SP_ERROR;
  if (p.inPage) EndPage();
  p.inDoc = false;
  if (p.painter) {
    // The abort has to reach the printer while the painter is still active; ending the painter
    // first would finish the job normally.
    p.printer->abort();
    if (p.painter->isActive()) p.painter->end();
    p.painter.reset();
  }
  p.DropTemp();
  return 1;
}

const DEVMODE& CPrinterDC::DevMode() const { return printer_->devMode; }
