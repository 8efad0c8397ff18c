/*
 * Offers two widgets to Qt Designer. The plugin's constructor builds one description for each, and
 * the shared wrapper class answers Designer's questions from it and calls its function to make the
 * widget.
 */
#include "platform/qt/designer/corvane_designer_plugin.h"

#include <QIcon>
#include <QPixmap>

#include "pictures/toolbox_bitmaps.h"
#include "platform/qt/html_text_box_widget.h"
#include "platform/qt/qt_units.h"
#include "platform/qt/vellora_widget.h"

namespace corvane::qt {

DesignerWidget::DesignerWidget(Description description, QObject* parent)
    : QObject(parent), description_(std::move(description)) {}

QIcon DesignerWidget::icon() const {
  return QIcon(
      QPixmap::fromImage(toQImage(pictures::toolboxPicture(description_.toolboxResource))));
}

// Both values are filled in by one call, so a percent sign in the class name would not be taken
// for a placeholder.
QString DesignerWidget::domXml() const {
  return QStringLiteral("<ui language=\"c++\"><widget class=\"%1\" name=\"%2\"/></ui>")
      .arg(description_.className, description_.objectName);
}

CorvaneDesignerPlugin::CorvaneDesignerPlugin(QObject* parent) : QObject(parent) {
  // The plugin is the parent of each entry and deletes it; the list holds plain pointers and owns
  // nothing. The class name must match the namespace and class that the function creates.
  widgets_.append(new DesignerWidget(
      {QStringLiteral("corvane::qt::VelloraWidget"), QStringLiteral("vellora"),
       QStringLiteral("platform/qt/vellora_widget.h"),
       QStringLiteral("Vellora: a WYSIWYG HTML editor with a formatting toolbar and palette"),
       pictures::kVelloraBitmap, [](QWidget* p) -> QWidget* { return new VelloraWidget(p); }},
      this));
  widgets_.append(new DesignerWidget(
      {QStringLiteral("corvane::qt::HTMLTextBoxWidget"), QStringLiteral("htmlTextBox"),
       QStringLiteral("platform/qt/html_text_box_widget.h"),
       QStringLiteral("HTMLTextBox: an HTML source box that paints tags and text in two styles"),
       pictures::kHTMLTextBoxBitmap,
       [](QWidget* p) -> QWidget* { return new HTMLTextBoxWidget(p); }},
      this));
}

}  // namespace corvane::qt
