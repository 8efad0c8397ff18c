// The Qt Designer plugin as Designer and QUiLoader meet it: this program does not link the
// widgets, so everything it does with them goes through the plugin, the meta-object system
// (properties, signals by name) and a .ui file.
#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QIcon>
#include <QPluginLoader>
#include <QSignalSpy>
#include <QUiLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <gtest/gtest.h>

namespace {

// A form holding both widgets, with properties set as Designer writes them.
const char* const kForm = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <layout class="QVBoxLayout" name="layout">
   <item>
    <widget class="corvane::qt::VelloraWidget" name="editor">
     <property name="plainText"><string>Hello from a form</string></property>
     <property name="toolbarVisible"><bool>false</bool></property>
    </widget>
   </item>
   <item>
    <widget class="corvane::qt::HTMLTextBoxWidget" name="source">
     <property name="tagColor"><color><red>0</red><green>128</green><blue>0</blue></color></property>
     <property name="tagBold"><bool>true</bool></property>
     <property name="tagFontSize"><number>14</number></property>
    </widget>
   </item>
  </layout>
 </widget>
</ui>
)";

// The static loader loads the plugin at the first call and keeps it for the later ones. The object
// returned belongs to the loader and must not be deleted. It is null when the plugin cannot be
// loaded or lacks the interface.
QDesignerCustomWidgetCollectionInterface* plugin() {
  static QPluginLoader loader(QStringLiteral(CORVANE_DESIGNER_PLUGIN));
  return qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
}

TEST(DesignerPlugin, OffersBothWidgetsWithTheirToolboxPictures) {
  QDesignerCustomWidgetCollectionInterface* collection = plugin();
  ASSERT_NE(collection, nullptr) << "the plugin did not load";
  QStringList names;
  for (QDesignerCustomWidgetInterface* widget : collection->customWidgets()) {
    names << widget->name();
    SCOPED_TRACE(widget->name().toStdString());
    EXPECT_EQ(widget->group(), "Corvane");
    EXPECT_FALSE(widget->icon().isNull());
    // value(0) gives an invalid size for an empty list, so an icon without pictures fails the
    // check instead of reading past the end.
    EXPECT_EQ(widget->icon().availableSizes().value(0), QSize(16, 15));
    EXPECT_TRUE(widget->domXml().contains(widget->name()));
    EXPECT_TRUE(widget->includeFile().endsWith(".h"));
    // Made without a parent, so the test owns the widget and deletes it below.
    QWidget* made = widget->createWidget(nullptr);
    ASSERT_NE(made, nullptr);
    // The name offered has to be the full class name with its namespaces, since a .ui file names
    // the class that way.
    EXPECT_EQ(QString(made->metaObject()->className()), widget->name());
    delete made;
  }
  // Checks the order as well, and that the plugin offers nothing else.
  EXPECT_EQ(names, QStringList({"corvane::qt::VelloraWidget", "corvane::qt::HTMLTextBoxWidget"}));
}

class LoadedForm : public ::testing::Test {
 protected:
  // The form is loaded here and not in a constructor because the ASSERT macros return from the
  // function, which a constructor does not allow. A fatal failure here also keeps the test body
  // from running.
  void SetUp() override {
    QUiLoader loader;
    // Drops the default folders, so that a copy of the plugin installed with Qt cannot be loaded
    // in place of the one just built.
    loader.clearPluginPaths();
    // The loader takes folders, not files, hence the path without the file name.
    loader.addPluginPath(QFileInfo(QStringLiteral(CORVANE_DESIGNER_PLUGIN)).absolutePath());
    QByteArray form(kForm);
    // The buffer reads from `form` itself, so the array has to live until the load is done.
    QBuffer buffer(&form);
    buffer.open(QIODevice::ReadOnly);
    form_.reset(loader.load(&buffer));
    ASSERT_NE(form_, nullptr) << loader.errorString().toStdString();
    // Found by the object names given in kForm, and held as plain QWidget because their own
    // classes are not linked in.
    editor_ = form_->findChild<QWidget*>("editor");
    source_ = form_->findChild<QWidget*>("source");
    ASSERT_NE(editor_, nullptr);
    ASSERT_NE(source_, nullptr);
    // Made by the plugin, not stand-ins for classes the loader does not know.
    ASSERT_STREQ(editor_->metaObject()->className(), "corvane::qt::VelloraWidget");
    ASSERT_STREQ(source_->metaObject()->className(), "corvane::qt::HTMLTextBoxWidget");
  }

  // Owns the whole form. The two pointers below are its children and go with it.
  std::unique_ptr<QWidget> form_;
  QWidget* editor_ = nullptr;
  QWidget* source_ = nullptr;
};

TEST_F(LoadedForm, TheFormsPropertiesReachTheControls) {
  EXPECT_EQ(editor_->property("plainText").toString(), "Hello from a form");
  EXPECT_FALSE(editor_->property("toolbarVisible").toBool());
  EXPECT_EQ(source_->property("tagColor").value<QColor>(), QColor(0, 128, 0));
  EXPECT_TRUE(source_->property("tagBold").toBool());
  EXPECT_EQ(source_->property("tagFontSize").toInt(), 14);
}

TEST_F(LoadedForm, SignalsConnectByNameAndCarryTheEventsValues) {
  QSignalSpy changes(editor_, SIGNAL(editBoxChange()));
  QSignalSpy selections(editor_, SIGNAL(editBoxSelectChange(int, int)));
  // SIGNAL() passes the name as text, so a wrong one still compiles. It shows only here, as a spy
  // that is not valid.
  ASSERT_TRUE(changes.isValid());
  ASSERT_TRUE(selections.isValid());
  editor_->setProperty("plainText", QStringLiteral("new text"));
  // Exactly one: setting the text must not report the change twice.
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(editor_->property("plainText").toString(), "new text");

  QSignalSpy sourceChanges(source_, SIGNAL(change()));
  ASSERT_TRUE(sourceChanges.isValid());
  source_->setProperty("htmlCode", QStringLiteral("<b>x</b>"));
  // The source box may report more than one change for a single assignment, so only the lower
  // bound is checked.
  EXPECT_GE(sourceChanges.count(), 1);
  EXPECT_EQ(source_->property("htmlCode").toString(), "<b>x</b>");
}

TEST_F(LoadedForm, AnInvalidPropertyValueChangesNothing) {
  // Read first rather than assumed, so the test does not depend on the fonts installed.
  const int before = editor_->property("fontIndex").toInt();
  editor_->setProperty("fontIndex", 100000);  // no such entry in the font list
  EXPECT_EQ(editor_->property("fontIndex").toInt(), before);
  // 70000 lies above 65535, the largest 16-bit number. Cut down to 16 bits it would become 4464,
  // but the 14 from the form has to stay.
  source_->setProperty("tagFontSize", 70000);  // no 16-bit number
  EXPECT_EQ(source_->property("tagFontSize").toInt(), 14);
}

}  // namespace

// The program has its own main because widgets need a QApplication, which has to live until the
// last test is done.
int main(int argc, char** argv) {
  // Has to come before the QApplication, which picks its platform when it is made. A platform
  // chosen by the caller is respected.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
