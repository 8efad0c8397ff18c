// Closing the window while a long pass runs inside an event handler, as a menu command runs it:
// the export is cancelled through its own rule, the yields that remain return at once without
// serving the event loop, the loop ends, and nothing touches the widgets once they are freed
// (ASan watches).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <string>

#include "editor/vellora_events.h"
#include "platform/qt/html_text_box_widget.h"
#include "platform/qt/vellora_widget.h"

namespace corvane::qt {
namespace {

class ProgressCount : public VelloraEvents {
 public:
  void RTF2HTMLProgress(Variant&, Variant&) override { ++positions; }
  int positions = 0;
};

// A top-level window holding one editor, deleted when it closes.
struct EditorWindow {
  explicit EditorWindow(QtHost& host) : window(new QWidget) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    editor = new VelloraWidget(host, nullptr, window);
    (new QVBoxLayout(window))->addWidget(editor);
    window->resize(500, 400);
    window->show();
    QCoreApplication::processEvents();
  }
  QPointer<QWidget> window;
  VelloraWidget* editor;
};

TEST(ClosingTheWindow, DuringAnExportCancelsItAtItsNextPosition) {
  QtHost host;
  host.setYieldInterval(std::chrono::milliseconds(0));
  EditorWindow shown(host);
  Vellora& editor = shown.editor->control();
  editor.SetPlainText(Variant(std::string(20000, 'x')));
  ProgressCount progress;
  editor.connect(&progress);
  int positionsAtClose = -1;
  QObject context;
  QTimer::singleShot(0, &context, [&] {
    positionsAtClose = progress.positions;
    shown.window->close();
  });
  const Variant html = editor.GetHTMLCode();
  editor.disconnect(&progress);
  ASSERT_GE(positionsAtClose, 0) << "the close arrives during a yield";
  EXPECT_TRUE(html.isEmpty()) << "cancelled";
  EXPECT_EQ(editor.CancelC, -1);
  EXPECT_LE(progress.positions, positionsAtClose + 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shown.window.isNull());
}

TEST(ClosingTheWindow, AnEditorHiddenInAShownWindowGoesOnExporting) {
  QtHost host;
  host.setYieldInterval(std::chrono::milliseconds(0));
  EditorWindow shown(host);
  Vellora& editor = shown.editor->control();
  editor.SetPlainText(Variant(std::string(500, 'x')));
  QObject context;
  QTimer::singleShot(0, &context, [&] { shown.editor->hide(); });
  EXPECT_FALSE(editor.GetHTMLCode().isEmpty());
  EXPECT_EQ(editor.CancelC, 0);
  delete shown.window;
}

// The application's loop runs a command that starts a long pass; a second event closes the
// window and quits, as Ctrl+Q does. The loop returns once the pass has ended, and no event is
// processed after the quit.
// The yields the pass made after the quit.
template <typename Pass>
long quitDuringAPass(QtHost& host, QWidget* window, Pass pass) {
  bool passEnded = false;
  long processedAtQuit = -1, yieldsAtQuit = -1;
  QObject context;
  QTimer::singleShot(0, &context, [&] {
    pass();
    passEnded = true;
  });
  QTimer::singleShot(20, &context, [&] {
    window->close();
    QCoreApplication::quit();
    processedAtQuit = host.processCount();
    yieldsAtQuit = host.yieldCount();
  });
  QCoreApplication::exec();
  EXPECT_TRUE(passEnded);
  EXPECT_GE(processedAtQuit, 0) << "the quit must arrive during the pass";
  EXPECT_TRUE(host.closing());
  EXPECT_EQ(host.processCount(), processedAtQuit) << "no event loop after the quit";
  return host.yieldCount() - yieldsAtQuit;
}

TEST(ClosingTheWindow, QuittingDuringAPaintPassEndsItsYields) {
  QtHost host;
  QPointer<QWidget> window = new QWidget;
  window->setAttribute(Qt::WA_DeleteOnClose);
  auto* source = new HTMLTextBoxWidget(host, nullptr, window);
  (new QVBoxLayout(window.data()))->addWidget(source);
  window->show();
  std::string code;
  for (int i = 0; i < 6000; ++i) code += "<td align=\"right\">" + std::to_string(i) + "</td>\n";
  EXPECT_GT(quitDuringAPass(host, window, [&] { source->control().SetHTMLCode(code); }), 0)
      << "the pass goes on to its end, its yields returning at once";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

TEST(ClosingTheWindow, QuittingDuringAnExportCancelsIt) {
  QtHost host;
  EditorWindow shown(host);
  Vellora& editor = shown.editor->control();
  editor.SetPlainText(Variant(std::string(50000, 'x')));
  Variant html("not yet");
  EXPECT_EQ(quitDuringAPass(host, shown.window, [&] { html = editor.GetHTMLCode(); }), 0)
      << "the export stops at its next position";
  EXPECT_TRUE(html.isEmpty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shown.window.isNull());
}

}  // namespace
}  // namespace corvane::qt
