"""The Python binding against the built module ($CORVANE_MODULE), as a script would use it."""

import os
import subprocess
import unittest

import corvane

SOURCE = os.environ.get("CORVANE_SOURCE_DIR",
                        os.path.join(os.path.dirname(__file__), "..", ".."))
RTF = os.path.join(SOURCE, "tests", "data", "rtf", "pandoc_basic.rtf")


class Conversions(unittest.TestCase):
    def test_rtf_to_html_gives_what_the_command_line_tool_gives(self):
        with open(RTF) as rtf:
            html = corvane.rtf_to_html(rtf.read())
        self.assertTrue(html.startswith("<p>"), html[:80])
        tool = os.environ.get("CORVANE_TOOL")
        if not tool:
            self.skipTest("CORVANE_TOOL names no corvane tool")
        expected = subprocess.run([tool, "export", RTF], check=True, capture_output=True,
                                  env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0")).stdout
        self.assertEqual(html, expected.decode("utf-8")[:-1])  # the tool adds one newline

    def test_html_to_rtf_and_back(self):
        rtf = corvane.html_to_rtf("<b>bold</b> and <i>italic</i>")
        self.assertTrue(rtf.startswith(b"{\\rtf1"), rtf[:40])
        html = corvane.rtf_to_html(rtf)
        self.assertIn("<b>", html)
        self.assertIn("italic", html)

    def test_pictures_and_type_library(self):
        for resource in (30000, 30001):
            picture = corvane.toolbox_bitmap(resource)
            self.assertEqual(len(picture), 760)
            self.assertEqual(int.from_bytes(picture[4:8], "little"), 16)  # width
        with self.assertRaises(corvane.Error):
            corvane.toolbox_bitmap(1)
        self.assertIn("library Corvane", corvane.type_library())
        tlb = corvane.type_library(binary=True)
        if tlb is not None:
            self.assertEqual(tlb[:4], b"MSFT")

    def test_version(self):
        self.assertEqual(corvane.version(), "1.00.0003")
        self.assertIsNone(corvane.version("NoSuchKey"))


class Members(unittest.TestCase):
    def setUp(self):
        self.editor = corvane.Vellora()

    def tearDown(self):
        self.editor.close()

    def test_methods_and_properties_by_name_in_any_case(self):
        self.editor.setplaintext("abcdefg")
        self.assertEqual(self.editor.GetPlainText(), "abcdefg")
        self.assertEqual(self.editor.FindText("cd"), 2)
        self.assertIs(self.editor.CancelC, False)
        self.editor.cancelc = True
        self.assertIs(self.editor.CancelC, True)
        self.assertIn("GetHTMLCode", self.editor.members())
        self.assertIn("SetHTMLCode", dir(self.editor))

    def test_unknown_members_and_unassignable_ones(self):
        with self.assertRaises(AttributeError):
            self.editor.NoSuchMember
        with self.assertRaises(AttributeError):
            self.editor.GetHTMLCode = 1

    def test_failures_raise_with_the_runtime_error_number(self):
        with self.assertRaises(corvane.Error) as caught:
            self.editor.SetFont(99)
        self.assertEqual(caught.exception.number, 380)
        self.assertEqual(caught.exception.source, "Corvane.Vellora")
        self.assertIn("Invalid property value", str(caught.exception))
        with self.assertRaises(corvane.Error) as caught:
            self.editor.SelectText(1)
        self.assertEqual(caught.exception.number, 449)
        with self.assertRaises(corvane.Error) as caught:
            self.editor.OpenRTF(os.path.join(SOURCE, "no", "such", "file.rtf"))
        self.assertIn("file.rtf", caught.exception.message)

    def test_values_keep_their_types(self):
        box = corvane.HTMLTextBox()
        box.TagColor = 0x123456
        self.assertEqual(box.TagColor, 0x123456)
        box.TagFont = "Verdana \u00e9"
        self.assertEqual(box.TagFont, "Verdana \u00e9")
        box.SetHTMLCode("<b>x</b>")
        self.assertEqual(box.GetHTMLCode(), "<b>x</b>")
        with self.assertRaises(corvane.Error) as caught:
            box.TagColor = "red"
        self.assertEqual(caught.exception.number, 13)
        box.close()


class Events(unittest.TestCase):
    def test_handlers_hear_events_and_their_writes_reach_the_export(self):
        editor = corvane.Vellora()
        editor.SetPlainText("x" * 30)
        heard = []

        def progress(total, actual):
            heard.append(actual.value)
            actual.value = total.value  # moves the running export to its end

        cookie = editor.connect("rtf2htmlprogress", progress)
        everything = []
        editor.connect(lambda name, *args: everything.append(name))
        self.assertTrue(editor.GetHTMLCode().startswith("<p>"))
        self.assertEqual(heard, [0])
        self.assertEqual(everything[0], "RTF2HTMLStart")
        self.assertEqual(everything[-1], "RTF2HTMLEnd")
        editor.disconnect(cookie)
        heard.clear()
        editor.GetHTMLCode()
        self.assertEqual(heard, [])
        editor.close()

    def test_a_handler_disconnects_itself(self):
        editor = corvane.Vellora()
        editor.SetPlainText("abc")
        heard = []

        def once(total, actual):
            heard.append(actual.value)
            editor.disconnect(cookie)

        cookie = editor.connect("RTF2HTMLProgress", once)
        editor.GetHTMLCode()
        self.assertEqual(heard, [0])
        editor.close()

    def test_a_yield_hook_cancels_an_export(self):
        yields = []

        def hook():
            yields.append(1)
            if len(yields) == 3:
                editor.CancelConversion()

        editor = corvane.Vellora(yield_hook=hook)
        editor.SetPlainText("y" * 20)
        self.assertIsNone(editor.GetHTMLCode())
        self.assertEqual(len(yields), 3)
        editor.close()

    def test_an_exception_in_a_handler_reaches_the_caller(self):
        editor = corvane.Vellora()
        editor.SetPlainText("abc")

        def fail(*args):
            raise ValueError("from the handler")

        editor.connect("RTF2HTMLStart", fail)
        with self.assertRaises(ValueError):
            editor.GetHTMLCode()
        editor.close()

    def test_child_controls(self):
        editor = corvane.Vellora(screen_fonts=["Alpha", "Beta"])
        children = {child["name"]: child for child in editor.children()}
        self.assertEqual(children["negrita"]["kind"], "check button")
        self.assertEqual(children["fuentes"]["items"], ["Alpha", "Beta"])
        heard = []
        editor.connect(lambda name, *args: heard.append(name))
        editor.act("negrita")
        self.assertIn("OnBoldClick", heard)
        self.assertEqual({c["name"]: c for c in editor.children()}["negrita"]["value"], 1)
        with self.assertRaises(corvane.Error) as caught:
            editor.act("fuentes", "choose", 7)
        self.assertEqual(caught.exception.number, 380)
        editor.close()

    def test_host_services(self):
        messages = []
        editor = corvane.Vellora(screen_fonts=["Alpha", "Beta"],
                                 message_box=lambda *m: messages.append(m))
        fonts = []
        editor.connect("OnFontChange", lambda caption: fonts.append(caption.value))
        editor.SetFont(1)
        self.assertEqual(fonts, ["Beta"])
        editor.AboutBox("the tests")
        self.assertEqual(len(messages), 1)
        self.assertIn("the tests", messages[0][0])
        editor.close()


if __name__ == "__main__":
    unittest.main()
