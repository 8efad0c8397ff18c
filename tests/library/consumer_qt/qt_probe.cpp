// Places a VelloraWidget from the installed package, imports HTML and exports it again.
#include <QApplication>
#include <cstdio>

#include "editor/vellora.h"
#include "platform/qt/vellora_widget.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  corvane::qt::VelloraWidget widget;
  widget.control().SetHTMLCode("<b>installed</b>");
  const std::string html = widget.control().GetHTMLCode().toText();
  std::printf("qt probe: %s\n", html.c_str());
  return html.find("<b>") != std::string::npos && html.find("installed") != std::string::npos ? 0
                                                                                              : 1;
}
