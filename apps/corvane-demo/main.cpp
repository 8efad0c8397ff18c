// The Corvane demo: the two controls on one Qt window.
//
//   corvane-demo                    the window, with a formatted sample
//   corvane-demo FILE.rtf           the window with that file (a new document of that name when
//                                   it does not exist yet)
//   corvane-demo --screenshot FILE  draws the window offscreen into a PNG file and exits
//
// $CORVANE_DEMO_DIALOG_DIR, when set, is the folder where the file dialogs start.
#include <QApplication>
#include <QCommandLineParser>
#include <QImage>
#include <QPixmap>
#include <cstdio>

#include "main_window.h"

namespace {

// Draws the shown window into a PNG file; 0 on success.
int saveScreenshot(corvane::demo::MainWindow& window, const QString& path) {
  QCoreApplication::processEvents();
  const QImage shot = window.grab().toImage();
  if (!shot.save(path, "PNG")) {
    std::fprintf(stderr, "corvane-demo: cannot write %s\n", path.toLocal8Bit().constData());
    return 1;
  }
  return 0;
}

// The screenshot needs no display: Qt's offscreen platform draws it, unless the environment
// names a platform.
bool wantsScreenshot(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (QByteArray(argv[i]).startsWith("--screenshot")) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (wantsScreenshot(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName("corvane-demo");

  QCommandLineParser parser;
  parser.setApplicationDescription("The Corvane HTML editor and HTML source box controls.");
  parser.addHelpOption();
  const QCommandLineOption screenshot("screenshot",
                                      "Draw the window into the PNG file FILE and exit.", "FILE");
  parser.addOption(screenshot);
  parser.addPositionalArgument("file", "A rich text file to open (created by the first Save).",
                               "[FILE.rtf]");
  parser.process(app);
  if (parser.positionalArguments().size() > 1) parser.showHelp(2);

  corvane::demo::MainWindow window;
  window.show();
  if (parser.positionalArguments().isEmpty())
    window.loadSample();
  else
    window.openFromCommandLine(parser.positionalArguments().constFirst());
  if (parser.isSet(screenshot)) return saveScreenshot(window, parser.value(screenshot));
  return QApplication::exec();
}
