/*
 * Runs the print dialog modally against queued answers and checks what the caller reads back:
 * range, copies, orientation, destination and the printer DC made from them. An answer must be
 * queued before DoModal, which uses it while it runs: the answer fills fields by control id, may
 * run a callback on the live dialog, and names the button that ends it. The record of shown
 * windows and the remembered printer choice outlive a single dialog, so tests that need a clean
 * start call Reset. Tests that need a real queue skip when none is ready, and the last one works
 * the dialog by X keys instead of a queued answer.
 */
#include "platform/afx/print_dialog.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "platform/afx/list_controls.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "test_windows.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/picture_folder.h"
#include "tests/support/print_queue.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/x_input.h"

namespace {

// Maps the recorded handle back to the live C++ dialog, so it is meant for callbacks, while the
// window still exists.
CDialog* ShownDialog(const testhooks::Shown& shown) { return dynamic_cast<CDialog*>(CWnd::FromHandle(shown.window)); }

// Fields are keyed by control id and hold text; "1" checks a radio button or check box. Sending
// the output to a file keeps the tests built on this independent of any print queue.
testhooks::Answer PdfAnswer(const std::string& file, int button = IDOK) {
  testhooks::Answer a;
  a.kind = testhooks::Kind::Dialog;
  a.button = button;
  a.fields = {{kPrintToPdf, "1"}, {kPrintPdfFile, file}};
  return a;
}

// Follows the choices the whole way: from the fields to the dialog's getters, on to the DC, and
// through a printed page to the text of the finished PDF.
TEST(PrintDialogTest, ChosenPdfFileOrientationAndCopiesMakeThePrinterDc) {
  ScratchFolder folder;
  const std::string pdf = folder + "chart.pdf";
  testhooks::Answer a = PdfAnswer(pdf);
  a.fields[kPrintLandscape] = "1";
  a.fields[kPrintCopies] = "3";
  testhooks::QueueAnswer(a);

  CPrintDialog dlg(FALSE, PD_NOSELECTION | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  const auto shown = testhooks::ShownSoFar();
  // An ASSERT, because shown[0] is read next. One entry also proves that no message box refused
  // the OK.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].dialogId, static_cast<int>(kPrintDialogTemplate));
  EXPECT_EQ(shown[0].caption, Utf8ToCp932("印刷"));

  EXPECT_EQ(dlg.GetCopies(), 3);
  EXPECT_TRUE(dlg.PrintAll());
  EXPECT_EQ(dlg.GetDevMode()->dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(std::string(dlg.GetDeviceName().GetString()), kPdfPrinterName);
  EXPECT_EQ(std::string(dlg.GetFileName().GetString()), pdf);

  CDC* dc = dlg.GetPrinterDC();
  ASSERT_NE(dc, nullptr);
  // A second call must hand back the DC already made, not open another one.
  EXPECT_EQ(dlg.GetPrinterDC(), dc);
  EXPECT_TRUE(dc->IsPrinting());
  // Landscape has to reach the DC itself and not just the DEVMODE: the page must be wider than it
  // is high.
  EXPECT_GT(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
  auto* printer = static_cast<CPrinterDC*>(dc);
  ASSERT_GT(printer->StartDoc("chart"), 0);
  ASSERT_GT(printer->StartPage(), 0);
  const std::string line = Utf8ToCp932("横向きの頁");
  // The length counts bytes, not characters: these five characters are ten bytes in CP932.
  dc->TextOut(300, 300, line.c_str(), static_cast<int>(line.size()));
  printer->EndPage();
  // The file is read only after EndDoc has succeeded, since that call finishes the document.
  ASSERT_GT(printer->EndDoc(), 0);
  EXPECT_NE(pdftools::Text(pdf).find("横向きの頁"), std::string::npos);
}

// The answer names a PDF file all the same, so the null DC comes from the cancel and not from a
// missing destination.
TEST(PrintDialogTest, CancelGivesNoPrinterDc) {
  testhooks::QueueAnswer(PdfAnswer("/tmp/never.pdf", IDCANCEL));
  CPrintDialog dlg(FALSE);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.GetPrinterDC(), nullptr);
}

// The PD_NO flags disable their radio button, while PD_SELECTION and PD_PAGENUMS pick the one
// checked at opening; with neither, "all" is checked. The second half then lets the answer choose
// the pages itself.
TEST(PrintDialogTest, FlagsOfferOrPreselectTheRangeAndTheRangeComesBack) {
  struct Case {
    DWORD flags;
    bool selectionEnabled;
    bool pagesEnabled;
    int checked;  // the range radio checked when the dialog opens
  };
  const Case cases[] = {
      {PD_NOSELECTION | PD_NOPAGENUMS, false, false, kPrintAll},
      {PD_SELECTION | PD_NOPAGENUMS, true, false, kPrintSelection},
      {PD_PAGENUMS | PD_NOSELECTION, false, true, kPrintPages},
  };
  for (const Case& c : cases) {
    testhooks::Answer a = PdfAnswer("/tmp/range.pdf");
    // The answer's fields touch the destination alone, so the range controls still stand as the
    // flags left them.
    a.callback = [&c](const testhooks::Shown& shown) {
      CDialog* d = ShownDialog(shown);
      EXPECT_EQ(d->GetDlgItem(kPrintSelection)->IsWindowEnabled(), c.selectionEnabled ? TRUE : FALSE);
      EXPECT_EQ(d->GetDlgItem(kPrintPages)->IsWindowEnabled(), c.pagesEnabled ? TRUE : FALSE);
      EXPECT_EQ(d->GetDlgItem(kPrintFromPage)->IsWindowEnabled(), c.pagesEnabled ? TRUE : FALSE);
      EXPECT_EQ(d->IsDlgButtonChecked(c.checked), static_cast<UINT>(BST_CHECKED));
      return IDOK;
    };
    testhooks::QueueAnswer(a);
    CPrintDialog dlg(FALSE, c.flags);
    ASSERT_EQ(dlg.DoModal(), IDOK) << c.flags;
    // Nobody touched the range, so the result must repeat the preselection: PD_SELECTION gives
    // PrintSelection TRUE and PrintRange FALSE.
    EXPECT_EQ(dlg.PrintSelection(), c.checked == kPrintSelection ? TRUE : FALSE);
    EXPECT_EQ(dlg.PrintRange(), c.checked == kPrintPages ? TRUE : FALSE);
  }

  testhooks::Answer pages = PdfAnswer("/tmp/range.pdf");
  pages.fields[kPrintPages] = "1";
  pages.fields[kPrintFromPage] = "2";
  pages.fields[kPrintToPage] = "5";
  testhooks::QueueAnswer(pages);
  // PD_NOPAGENUMS is left out here, or the page fields filled above would be disabled.
  CPrintDialog dlg(FALSE, PD_NOSELECTION);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(dlg.PrintRange());
  EXPECT_EQ(dlg.GetFromPage(), 2);
  EXPECT_EQ(dlg.GetToPage(), 5);
}

// Each case opens with one unusable value and presses OK from inside the callback. The dialog must
// show a message box and stay open; the callback then mends that single control and leaves with
// OK.
TEST(PrintDialogTest, OkIsRefusedUntilTheDestinationAndNumbersAreUsable) {
  struct Case {
    const char* what;
    std::map<int, std::string> fields;
    // The control mended after the refusal, and the text put into it.
    int fixId;
    std::string fix;
  };
  // The last case is refused as pages 4 to 2 and accepted as 4 to 4, so a range of one page is
  // valid.
  const Case cases[] = {
      {"no PDF file", {{kPrintToPdf, "1"}, {kPrintPdfFile, ""}}, kPrintPdfFile, "/tmp/fixed.pdf"},
      {"unknown printer", {{kPrintToPrinter, "1"}, {kPrintPrinterName, "no-such-printer"}}, kPrintToPdf, "1"},
      {"no copies", {{kPrintToPdf, "1"}, {kPrintCopies, "0"}}, kPrintCopies, "1"},
      {"range backwards", {{kPrintToPdf, "1"}, {kPrintPages, "1"}, {kPrintFromPage, "4"}, {kPrintToPage, "2"}},
       kPrintToPage, "4"},
  };
  for (const Case& c : cases) {
    // The window count at the end of the loop is per case, so the record of the case before has to
    // go.
    testhooks::Reset();
    testhooks::Answer a;
    a.fields = c.fields;
    a.callback = [&c](const testhooks::Shown& shown) {
      CDialog* d = ShownDialog(shown);
      testhooks::QueueButton(IDOK);  // the refusal's message box
      // The message is handled before this call returns, message box included, which is why the
      // box's answer had to be queued first.
      d->SendMessage(WM_COMMAND, IDOK);
      EXPECT_TRUE(d->IsWindowVisible()) << c.what;
      EXPECT_EQ(testhooks::ShownSoFar().back().kind, testhooks::Kind::MessageBox) << c.what;
      // A radio button is set through its group, so that the printer button is unchecked at the
      // same time; the other fixes are plain text.
      if (c.fixId == kPrintToPdf) d->CheckRadioButton(kPrintToPrinter, kPrintToPdf, kPrintToPdf);
      else d->SetDlgItemText(c.fixId, c.fix.c_str());
      return IDOK;
    };
    testhooks::QueueAnswer(a);
    CPrintDialog dlg(FALSE, PD_NOSELECTION);
    EXPECT_EQ(dlg.DoModal(), IDOK) << c.what;
    // The dialog and one message box: the second OK met no further refusal.
    EXPECT_EQ(testhooks::ShownSoFar().size(), 2u) << c.what;
  }
}

// The tests' print service, once set up, must answer: a queue it does not add fails the printing
// test instead of skipping it. Without the service (a test program run alone) the test skips.
TEST(PrintDialogTest, APrintServiceThatWasSetUpButDoesNotAnswerFailsTheTest) {
  ScratchFolder scratch;
  const char* server = std::getenv("CUPS_SERVER");
  const char* service = std::getenv("TESVANE_PRINT_SERVICE");
  // The values are copied before the environment changes, because setenv may invalidate what
  // getenv returned.
  const std::string wasServer = server != nullptr ? server : "", wasService = service != nullptr ? service : "";
  // Names a socket that does not exist in the fresh folder, while the other variable still says
  // that a service was set up.
  setenv("CUPS_SERVER", (scratch + "no-service.sock").c_str(), 1);
  setenv("TESVANE_PRINT_SERVICE", scratch.path().c_str(), 1);
  // Catches the failure that the queue reports and fails in turn if there is none or if its text
  // differs.
  EXPECT_NONFATAL_FAILURE(
      {
        TestPrintQueue dead;
        EXPECT_FALSE(dead.Ready());
      },
      "did not add the queue");
  // With both variables gone the queue is again not ready, but it gives a reason to skip and
  // reports no failure.
  unsetenv("CUPS_SERVER");
  unsetenv("TESVANE_PRINT_SERVICE");
  {
    TestPrintQueue alone;
    EXPECT_FALSE(alone.Ready());
    EXPECT_NE(alone.Why().find("no print service"), std::string::npos) << alone.Why();
  }
  // A variable that was unset before stays unset, which is not the same as setting it to an empty
  // string.
  if (server != nullptr) setenv("CUPS_SERVER", wasServer.c_str(), 1);
  if (service != nullptr) setenv("TESVANE_PRINT_SERVICE", wasService.c_str(), 1);
}

// The dialog lists the print system's queues; a queue chosen there takes the pages, and the next
// dialog of the run starts with that queue and orientation, until the run ends (a test's start).
TEST(PrintDialogTest, TheQueuesAreListedAndTheLastChoiceIsOfferedAgain) {
  TestPrintQueue queue;
  if (!queue.Ready()) GTEST_SKIP() << queue.Why();
  testhooks::Answer pick;
  pick.kind = testhooks::Kind::Dialog;
  pick.button = IDOK;
  // These fields alone choose the queue and the orientation in this dialog; the second dialog is
  // expected to offer both again.
  pick.fields = queue.DialogFields(true);
  pick.callback = [&](const testhooks::Shown& shown) {
    auto* list = dynamic_cast<CComboBox*>(ShownDialog(shown)->GetDlgItem(kPrintPrinterName));
    // Not an ASSERT, since that would return without a value from a callback that has to return
    // one; the null check below takes its place.
    EXPECT_NE(list, nullptr);
    if (list != nullptr) {
      // The search starts at the top of the list and compares whole names, so a longer name with
      // the same beginning does not match.
      EXPECT_NE(list->FindStringExact(-1, queue.Name().c_str()), CB_ERR);
    }
    return IDOK;
  };
  testhooks::QueueAnswer(pick);
  CPrintDialog first(FALSE, PD_NOSELECTION | PD_NOPAGENUMS);
  ASSERT_EQ(first.DoModal(), IDOK);
  EXPECT_EQ(std::string(first.GetDeviceName().GetString()), queue.Name());
  auto* printer = static_cast<CPrinterDC*>(first.GetPrinterDC());
  ASSERT_NE(printer, nullptr);
  ASSERT_GT(printer->StartDoc(Utf8ToCp932("選んだプリンタ").c_str()), 0);
  ASSERT_GT(printer->StartPage(), 0);
  const std::string line = Utf8ToCp932("一頁");
  printer->TextOut(100, 100, line.c_str(), static_cast<int>(line.size()));
  printer->EndPage();
  ASSERT_GT(printer->EndDoc(), 0);
  // EndDoc hands the pages over and the job arrives later, so the test waits for it; an empty
  // result means that none came.
  const std::string job = queue.WaitForJob();
  ASSERT_FALSE(job.empty());
  EXPECT_NE(pdftools::Text(job).find("一頁"), std::string::npos);
  EXPECT_NE(queue.JobOf(job).find("title=選んだプリンタ"), std::string::npos) << queue.JobOf(job);

  // This answer fills no fields: whatever the callback reads was put there by the dialog from the
  // first run's choice.
  testhooks::Answer again;
  again.kind = testhooks::Kind::Dialog;
  again.callback = [&](const testhooks::Shown& shown) {
    CDialog* d = ShownDialog(shown);
    EXPECT_EQ(d->IsDlgButtonChecked(kPrintToPrinter), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(d->IsDlgButtonChecked(kPrintLandscape), static_cast<UINT>(BST_CHECKED));
    CString name;
    d->GetDlgItemText(kPrintPrinterName, name);
    EXPECT_EQ(std::string(name.GetString()), queue.Name());
    return IDOK;
  };
  testhooks::QueueAnswer(again);
  CPrintDialog second(FALSE);
  ASSERT_EQ(second.DoModal(), IDOK);
  EXPECT_EQ(std::string(second.GetDeviceName().GetString()), queue.Name());
  EXPECT_EQ(second.GetDevMode()->dmOrientation, DMORIENT_LANDSCAPE);

  // Reset drops the remembered queue. A new dialog is back at PDF and portrait as soon as it is
  // constructed, before it is shown.
  testhooks::Reset();
  CPrintDialog fresh(FALSE);
  EXPECT_TRUE(fresh.Choice().toPdf);
  EXPECT_EQ(fresh.Choice().orientation, DMORIENT_PORTRAIT);
}

// A print service with queues but no default printer: the dialog starts on printing to a file, its
// printer choice on the first queue, so that choosing the printer button and OK prints there.
TEST(PrintDialogTest, WithoutADefaultPrinterThePrinterChoiceStartsOnTheFirstQueue) {
  TestPrintQueue queue;
  if (!queue.Ready()) GTEST_SKIP() << queue.Why();
  // A default printer would take the starting choice, and the case under test would not arise.
  if (!AfxDefaultPrinterName().empty()) GTEST_SKIP() << "the print service has a default printer";
  // Forgets any queue remembered from an earlier dialog, which would otherwise be offered first.
  testhooks::Reset();
  // Differs from the empty start of the other string, so the two cannot compare equal if the
  // callback never ran.
  std::string shown = "(none)";
  std::string first;
  testhooks::Answer pick;
  pick.kind = testhooks::Kind::Dialog;
  pick.button = IDOK;
  pick.callback = [&](const testhooks::Shown& s) {
    CDialog* d = ShownDialog(s);
    CString name;
    d->GetDlgItemText(kPrintPrinterName, name);
    shown = name.GetString();
    EXPECT_EQ(d->IsDlgButtonChecked(kPrintToPdf), static_cast<UINT>(BST_CHECKED));
    if (auto* list = dynamic_cast<CComboBox*>(d->GetDlgItem(kPrintPrinterName)); list != nullptr && list->GetCount() > 0) {
      CString listed;
      list->GetLBText(0, listed);
      first = listed.GetString();
    }
    // Switches the destination and leaves the printer name alone, so OK has to take the queue that
    // was already displayed.
    d->CheckRadioButton(kPrintToPrinter, kPrintToPdf, kPrintToPrinter);
    return IDOK;
  };
  testhooks::QueueAnswer(pick);
  CPrintDialog dialog(FALSE, PD_NOSELECTION | PD_NOPAGENUMS);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(shown, first);
  EXPECT_EQ(std::string(dialog.GetDeviceName().GetString()), first);
  // Leaves no remembered printer behind for the dialogs of later tests.
  testhooks::Reset();
}

// On X a person picks the print service's queue from the dialog's list by keys: the printer
// button by its letter, the list with Tab, the first queue with the arrows, OK with Enter.
TEST(PrintDialogOnX, APersonPicksTheQueueFromTheListByKeys) {
  SKIP_UNLESS_ON_X();
  TestPrintQueue queue;  // the service runs and takes queues
  if (!queue.Ready()) GTEST_SKIP() << queue.Why();
  WithoutScript real;
  CPrintDialog dlg(FALSE, PD_NOSELECTION | PD_NOPAGENUMS);
  // DoModal blocks until the dialog ends, so the keys must be set up before the call and joined
  // after it.
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus("印刷"));
    // Each key waits until the last one's change is seen (the list fills the box's text).
    for (const char* key : {"alt+p", "Tab", "Down", "Up", "Up"}) {
      // Down and two Ups end on the first entry from a start on the first or the second, because a
      // further Up at the top stays there.
      x.Key(key);
    }
    PictureFolder pictures;
    // Taken before Return, which closes the dialog.
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "print-dialog-queue-x.png");
    x.Key("Return");
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  driver.Join();
  // The service's own queue sorts before the tests' ones.
  EXPECT_EQ(std::string(dlg.GetDeviceName().GetString()), "tesvane-pdf");
  EXPECT_NE(dlg.GetPrinterDC(), nullptr);
}

}  // namespace
