// The demo program's offscreen screenshot shows the editor's toolbar with its pictures.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <optional>

#include "editor/pictures.h"
#include "qt_widget_input.h"

namespace corvane::qt {
namespace {

using pictures::ButtonPicture;
using testing::artifactPath;

// Where the picture lies in the shot, with every opaque pixel in its own colour and every
// transparent one in another colour than black (the button face shows there).
std::optional<QPoint> findPicture(const QImage& shot, const Image& picture) {
  // Origins are tried row by row, so the topmost match wins, then the leftmost. The `<=` lets a
  // picture lie flush with the right or bottom edge, and one larger than the shot gives nullopt.
  for (int oy = 0; oy + picture.height <= shot.height(); ++oy)
    for (int ox = 0; ox + picture.width <= shot.width(); ++ox) {
      bool matches = true;
      for (int y = 0; y < picture.height && matches; ++y)
        for (int x = 0; x < picture.width && matches; ++x) {
          // The mask drops the alpha byte, which an RGB32 image reports as 0xFF, so that colours
          // alone are compared.
          const QRgb shown = shot.pixel(ox + x, oy + y) & 0xFFFFFF;
          const uint32_t wanted = picture.at(x, y);
          // Any alpha below 0xFF counts as transparent: 0xFF000080 needs exactly 0x000080 in the
          // shot, while 0x00000000 accepts everything but 0.
          matches = (wanted >> 24) == 0xFF ? shown == (wanted & 0xFFFFFF) : shown != 0;
        }
      if (matches) return QPoint(ox, oy);
    }
  return std::nullopt;
}

TEST(DemoScreenshot, TheWindowShowsTheToolbarPicturesInOneRow) {
  const QString demo = QStringLiteral(CORVANE_BINARY_DIR "/apps/corvane-demo/corvane-demo");
  if (!QFileInfo(demo).isExecutable())
    GTEST_SKIP() << "the demo is not built: " << demo.toStdString();
  const QString path = artifactPath("corvane-demo.png");
  // A picture left by an earlier run would otherwise load below even if the demo wrote none.
  QFile::remove(path);
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  process.setProcessEnvironment(environment);
  process.start(demo, {"--screenshot", path});
  ASSERT_TRUE(process.waitForFinished(60000));
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  // A missing or unreadable file gives a null image, which stays null through the conversion.
  const QImage shot = QImage(path).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(shot.isNull());

  std::optional<QPoint> previous;
  for (ButtonPicture which :
       {ButtonPicture::Bold, ButtonPicture::Italic, ButtonPicture::Underline,
        ButtonPicture::StrikeThru, ButtonPicture::Bullets, ButtonPicture::AlignLeft,
        ButtonPicture::AlignCenter, ButtonPicture::AlignRight, ButtonPicture::ColorPalette}) {
    SCOPED_TRACE(static_cast<int>(which));
    const std::optional<QPoint> found = findPicture(shot, pictures::buttonPicture(which));
    ASSERT_TRUE(found.has_value());
    // The list above is in left-to-right order. The first picture has nothing to compare with;
    // each later one must share its predecessor's top edge and start further right.
    if (previous) {
      EXPECT_EQ(found->y(), previous->y());
      EXPECT_GT(found->x(), previous->x());
    }
    previous = found;
  }
}

}  // namespace
}  // namespace corvane::qt
