#pragma once

// The Qt Designer plugin: VelloraWidget and HTMLTextBoxWidget in the widget box, under
// "Corvane", with the toolbox pictures as their icons.

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <functional>

namespace corvane::qt {

// One widget as Designer shows it and makes it.
class DesignerWidget : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_INTERFACES(QDesignerCustomWidgetInterface)

 public:
  struct Description {
    QString className;  // with its namespace, as uic writes it
    QString objectName;
    QString includeFile;
    QString toolTip;
    int toolboxResource = 0;  // the picture's resource number
    std::function<QWidget*(QWidget* parent)> create;
  };

  DesignerWidget(Description description, QObject* parent);

  QString name() const override { return description_.className; }
  QString group() const override { return QStringLiteral("Corvane"); }
  QString toolTip() const override { return description_.toolTip; }
  QString whatsThis() const override { return description_.toolTip; }
  QString includeFile() const override { return description_.includeFile; }
  QIcon icon() const override;
  bool isContainer() const override { return false; }
  QWidget* createWidget(QWidget* parent) override { return description_.create(parent); }
  QString domXml() const override;
  bool isInitialized() const override { return initialized_; }
  void initialize(QDesignerFormEditorInterface*) override { initialized_ = true; }

 private:
  Description description_;
  bool initialized_ = false;
};

class CorvaneDesignerPlugin : public QObject, public QDesignerCustomWidgetCollectionInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
  Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

 public:
  explicit CorvaneDesignerPlugin(QObject* parent = nullptr);
  QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return widgets_; }

 private:
  QList<QDesignerCustomWidgetInterface*> widgets_;
};

}  // namespace corvane::qt
