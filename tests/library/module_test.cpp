// The component module as a host program uses it: loaded with dlopen and driven only through
// its four entry points and the objects they hand out.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/variant.h"
#include "library/component_abi.h"
#include "library/registry_file.h"
#include "library_test_support.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_rich_text_box.h"

namespace corvane::library {
namespace {

// The names of the functions and data a shared object exports (its defined dynamic symbols).
std::set<std::string> exportedSymbols(const std::string& path) {
  // Reads the ELF section table directly instead of loading the object. Only the 64-bit layout is
  // handled, and a file smaller than the ELF header gives an empty set.
  const std::vector<uint8_t> file = test::readBytes(path);
  std::set<std::string> names;
  if (file.size() < sizeof(Elf64_Ehdr)) return names;
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(file.data());
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(file.data() + header->e_shoff);
  for (int i = 0; i < header->e_shnum; ++i) {
    // The dynamic symbol table is what the loader resolves against; the full symbol table could
    // also list local names that are not exported.
    if (sections[i].sh_type != SHT_DYNSYM) continue;
    // For a symbol table, sh_link is the index of the section that holds its names.
    const Elf64_Shdr& strings = sections[sections[i].sh_link];
    const auto* symbols = reinterpret_cast<const Elf64_Sym*>(file.data() + sections[i].sh_offset);
    const size_t count = sections[i].sh_size / sizeof(Elf64_Sym);
    // Entry 0 of an ELF symbol table is a reserved null entry, so counting starts at 1.
    for (size_t s = 1; s < count; ++s) {
      // An undefined section index marks a symbol the module imports from elsewhere.
      if (symbols[s].st_shndx == SHN_UNDEF) continue;
      names.insert(
          reinterpret_cast<const char*>(file.data() + strings.sh_offset + symbols[s].st_name));
    }
  }
  return names;
}

// The registry records are compared with this form of the module path, with links and relative
// parts resolved. If it can't be resolved, the path comes back unchanged.
std::string realPath(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? resolved : path;
}

// One event as the sink received it; the arguments are held by value so that they can be examined
// after the callback has returned.
struct HeardEvent {
  int32_t id;
  std::string name;
  std::vector<Variant> args;
};

// The sink the tests pass to Advise. The context is the address of the test's vector, which
// therefore has to live as long as the subscription.
void recordEvent(void* context, int32_t memberId, const char* name, CorvaneVariant* const* args,
                 uint32_t count) {
  HeardEvent event{memberId, name, {}};
  for (uint32_t i = 0; i < count; ++i) event.args.push_back(*args[i]);
  static_cast<std::vector<HeardEvent>*>(context)->push_back(event);
}

class Module : public ::testing::Test {
 protected:
  void SetUp() override {
    // RTLD_NOW makes unresolved symbols fail here, not in the middle of a test, and RTLD_LOCAL
    // keeps the module's names out of the global scope, so that the tests go through dlsym as a
    // host would.
    handle_ = ::dlopen(CORVANE_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(handle_) << ::dlerror();
    registerServer_ = symbol<CorvaneDllRegisterServer>("DllRegisterServer");
    unregisterServer_ = symbol<CorvaneDllUnregisterServer>("DllUnregisterServer");
    getClassObject_ = symbol<CorvaneDllGetClassObject>("DllGetClassObject");
    canUnloadNow_ = symbol<CorvaneDllCanUnloadNow>("DllCanUnloadNow");
    ASSERT_EQ(canUnloadNow_(), CORVANE_S_OK) << "an earlier test left objects alive";
  }
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so host_ outlives this handle.
    // Tests must have released their objects by now, because their function tables come from the
    // module.
    if (handle_) ::dlclose(handle_);
  }
  template <class F>
  F symbol(const char* name) {
    return reinterpret_cast<F>(::dlsym(handle_, name));
  }

  // The caller owns the one reference that comes back and has to release it. EXPECT is used
  // because the ASSERT macros only work in functions returning void; after a failure the test goes
  // on with whatever out holds.
  CorvaneClassFactory* factory(const CorvaneGuid& clsid) {
    void* out = nullptr;
    EXPECT_EQ(getClassObject_(&clsid, &CORVANE_IID_ICorvaneClassFactory, &out), CORVANE_S_OK);
    return static_cast<CorvaneClassFactory*>(out);
  }
  // A new object of the class, the factory released again.
  CorvaneObject* create(const CorvaneGuid& clsid) {
    // The object keeps working after the factory is released. The null second argument means it is
    // created without an outer object.
    CorvaneClassFactory* f = factory(clsid);
    void* out = nullptr;
    EXPECT_EQ(f->vtbl->CreateInstance(f, nullptr, &CORVANE_IID_ICorvaneObject, &out), CORVANE_S_OK);
    f->vtbl->Release(f);
    return static_cast<CorvaneObject*>(out);
  }
  // The lookup ignores case, as the tests show by calling setplaintext and tagcolor. A name that
  // isn't found is reported and yields the initial 0.
  int32_t memberId(CorvaneObject* o, const char* name) {
    int32_t id = 0;
    EXPECT_EQ(o->vtbl->GetIDOfName(o, name, &id), CORVANE_S_OK) << name;
    return id;
  }
  // Looks the member up by name and invokes it with the arguments in written order, first to last.
  // The vector is a copy, so anything the module writes into an argument stays invisible to the
  // test.
  CorvaneHResult call(CorvaneObject* o, const char* name, std::vector<Variant> args,
                      Variant* result = nullptr, CorvaneExceptionInfo* info = nullptr,
                      uint16_t flags = CORVANE_DISPATCH_METHOD) {
    std::vector<Variant*> pointers;
    // Addresses are taken only once the vector is complete; growing it afterwards would leave them
    // dangling.
    for (auto& a : args) pointers.push_back(&a);
    return o->vtbl->Invoke(o, memberId(o, name), flags, pointers.data(), uint32_t(pointers.size()),
                           result, info);
  }

  test::TempFolder folder_;
  // Points registration at a file in the temporary folder. folder_ has to be declared first,
  // because members are initialized in declaration order and this initializer uses it.
  test::ScopedEnv registry_{"CORVANE_REGISTRY", folder_.file("registry.reg").c_str()};
  headless::HeadlessHost host_;
  void* handle_ = nullptr;
  CorvaneDllRegisterServer registerServer_ = nullptr;
  CorvaneDllUnregisterServer unregisterServer_ = nullptr;
  CorvaneDllGetClassObject getClassObject_ = nullptr;
  CorvaneDllCanUnloadNow canUnloadNow_ = nullptr;
};

TEST_F(Module, ExportsExactlyTheFourEntryPoints) {
  // Comparing whole sets means that one additional exported symbol fails the test just as a
  // missing one does.
  EXPECT_EQ(exportedSymbols(CORVANE_MODULE_PATH),
            (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                   "DllUnregisterServer"}));
  EXPECT_TRUE(registerServer_ && unregisterServer_ && getClassObject_ && canUnloadNow_);
  const std::string file = CORVANE_MODULE_PATH;
  // "/corvane.ocx" is 12 characters long, so this compares the last part of the path including its
  // slash.
  EXPECT_EQ(file.substr(file.size() - 12), "/corvane.ocx");
}

TEST_F(Module, RegistrationWritesTheRecordsAndUnregistrationRemovesExactlyThem) {
  const std::string path = folder_.file("registry.reg");
  const std::string foreign =
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CLASSES_ROOT\\Other.Program]\r\n"
      "@=\"other\"\r\n";
  // Another program's key is in the file before the first registration, so the test can show that
  // registering keeps it and unregistering leaves it byte for byte.
  test::writeFile(path, foreign);
  ASSERT_EQ(registerServer_(), CORVANE_S_OK);
  ASSERT_EQ(registerServer_(), CORVANE_S_OK) << "registering again changes nothing";
  const std::string text = test::readFile(path);
  const RegistryFile file = RegistryFile::parse(text);
  const std::string module = realPath(CORVANE_MODULE_PATH);
  // Reads one text value below HKEY_CLASSES_ROOT; an empty name means the key's default value,
  // written as @ in the file. The marker "<missing>" stands for an absent key, an absent value or
  // one that isn't text, and can't be confused with an empty text.
  const auto value = [&](const std::string& key, const std::string& name = "") {
    const RegistryKey* k = file.find("HKEY_CLASSES_ROOT\\" + key);
    const RegistryValue* v = k ? k->find(name) : nullptr;
    return v && v->textValue() ? *v->textValue() : std::string("<missing>");
  };
  EXPECT_EQ(value("Other.Program"), "other");

  // A null progId marks a class that is not a control; the loop then expects no Control key and
  // skips the checks that apply to controls only.
  struct Expected {
    const char* clsid;
    const char* progId;
    const char* bitmap;
    const char* misc;
  };
  const std::vector<Expected> classes = {
      {"{8BA8C14A-6894-42A8-A5D0-831ABA2149B4}", nullptr, nullptr, nullptr},
      {"{AF4F980B-05E7-4C7B-931F-7D60D0C9E047}", "Corvane.HTMLTextBox", "30000", "131473"},
      {"{AF8AEFF9-5460-4D0F-8F99-1B7C24B9F4FB}", "Corvane.Vellora", "30001", "197009"},
  };
  // Each record must start after the one before it, so the rows of the table have to stay in the
  // order in which the module writes the classes.
  size_t previous = 0;
  for (const auto& c : classes) {
    SCOPED_TRACE(c.clsid);
    const std::string key = std::string("CLSID\\") + c.clsid;
    const size_t at = text.find("[HKEY_CLASSES_ROOT\\" + key + "]");
    ASSERT_NE(at, std::string::npos);
    EXPECT_GT(at, previous) << "records in the order about, HTMLTextBox, Vellora";
    previous = at;
    // Searching on from at + 1 finds a second copy of the key, which shows whether registering
    // twice duplicated it.
    EXPECT_EQ(text.find("[HKEY_CLASSES_ROOT\\" + key + "]", at + 1), std::string::npos);
    EXPECT_EQ(value(key + "\\InprocServer32"), module);
    EXPECT_EQ(value(key + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(value(key + "\\TypeLib"), "{CF3DAF17-FACA-4116-97B7-18BF98CBB486}");
    const bool control = c.progId != nullptr;
    EXPECT_EQ(file.find("HKEY_CLASSES_ROOT\\" + key + "\\Control") != nullptr, control);
    if (!control) continue;
    EXPECT_EQ(value(key + "\\ProgID"), c.progId);
    EXPECT_EQ(value(std::string(c.progId) + "\\CLSID"), c.clsid);
    EXPECT_EQ(value(key + "\\ToolboxBitmap32"), module + ", " + c.bitmap);
    EXPECT_EQ(value(key + "\\MiscStatus\\1"), c.misc);
    // Both controls name the about class as their property page, with the same CLSID as the first
    // row of the table.
    EXPECT_EQ(value(key + "\\PropertyPages\\{8BA8C14A-6894-42A8-A5D0-831ABA2149B4}"), "about");
  }
  const std::string lib = "TypeLib\\{CF3DAF17-FACA-4116-97B7-18BF98CBB486}\\3.0";
  EXPECT_EQ(value(lib), "Corvane");
  EXPECT_EQ(value(lib + "\\FLAGS"), "2");
  // The type library is registered under the path of the module itself, not under a separate .tlb
  // file.
  EXPECT_EQ(value(lib + "\\0\\win32"), module);
  EXPECT_EQ(value("Interface\\{9E3BC23B-5D14-4E48-A5AB-6882027C2A63}"), "_Vellora");
  EXPECT_EQ(value("Interface\\{2977F088-C935-4E9B-BA3B-B68FAEF30833}\\TypeLib", "Version"), "3.0");

  ASSERT_EQ(unregisterServer_(), CORVANE_S_OK);
  EXPECT_EQ(test::readFile(path), foreign) << "only the other program's key is left";
  // With nothing left to remove, unregistering still succeeds, so it can be repeated.
  EXPECT_EQ(unregisterServer_(), CORVANE_S_OK);
}

// Two different causes give the same error code: a folder that doesn't exist, and an existing file
// that isn't a registry file. In the second case the content also has to survive.
TEST_F(Module, RegistrationFailsCleanlyWhereTheFileCannotBeWritten) {
  test::ScopedEnv unwritable("CORVANE_REGISTRY",
                             folder_.file("no/such/folder/registry.reg").c_str());
  EXPECT_EQ(registerServer_(), CORVANE_SELFREG_E_CLASS);
  test::writeFile(folder_.file("bad.reg"), "garbage");
  test::ScopedEnv bad("CORVANE_REGISTRY", folder_.file("bad.reg").c_str());
  EXPECT_EQ(registerServer_(), CORVANE_SELFREG_E_CLASS);
  EXPECT_EQ(test::readFile(folder_.file("bad.reg")), "garbage") << "a file of another kind is kept";
}

TEST_F(Module, HandsOutClassFactoriesForTheThreeClassesOnly) {
  for (const CorvaneGuid* clsid :
       {&CORVANE_CLSID_Vellora, &CORVANE_CLSID_HTMLTextBox, &CORVANE_CLSID_about}) {
    // Each of the three classes is asked for under each of the three interface ids, nine requests
    // in all.
    for (const CorvaneGuid* iid :
         {&CORVANE_IID_IClassFactory, &CORVANE_IID_IUnknown, &CORVANE_IID_ICorvaneClassFactory}) {
      void* out = nullptr;
      ASSERT_EQ(getClassObject_(clsid, iid, &out), CORVANE_S_OK);
      auto* f = static_cast<CorvaneClassFactory*>(out);
      // A count of 0 after one Release shows that the caller held the only reference to the
      // factory.
      EXPECT_EQ(f->vtbl->Release(f), 0u);
    }
  }
  const CorvaneGuid unknown = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
  // Starts out non-null, so finding null afterwards proves that the module cleared it on failure.
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(getClassObject_(&unknown, &CORVANE_IID_IClassFactory, &out),
            CORVANE_CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(getClassObject_(&CORVANE_CLSID_Vellora, &unknown, &out), CORVANE_E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(getClassObject_(&CORVANE_CLSID_Vellora, &CORVANE_IID_IClassFactory, nullptr),
            CORVANE_E_POINTER);
  // Neither the released factories nor the failed requests may leave anything counted as alive.
  EXPECT_EQ(canUnloadNow_(), CORVANE_S_OK);
}

TEST_F(Module, FactoriesReportTheVersionBlock) {
  CorvaneClassFactory* f = factory(CORVANE_CLSID_about);
  CorvaneFixedVersion version{};
  ASSERT_EQ(f->vtbl->GetFixedVersion(f, &version), CORVANE_S_OK);
  EXPECT_EQ(version.fileVersion[0], 1);
  EXPECT_EQ(version.fileVersion[3], 3);
  EXPECT_EQ(version.productVersion[3], 3);
  EXPECT_EQ(version.fileType, 2u);
  EXPECT_EQ(version.operatingSystem, 4u);
  EXPECT_EQ(version.fileFlags, 0u);
  EXPECT_EQ(version.language, 3082);
  EXPECT_EQ(version.codePage, 1200);
  char text[64];
  uint32_t length = 0;
  EXPECT_EQ(f->vtbl->GetVersionString(f, "FileVersion", text, sizeof text, &length), CORVANE_S_OK);
  EXPECT_STREQ(text, "1.00.0003");
  // The length leaves out the terminating zero: 1.00.0003 has nine characters.
  EXPECT_EQ(length, 9u);
  EXPECT_EQ(f->vtbl->GetVersionString(f, "OLESelfRegister", text, sizeof text, &length),
            CORVANE_S_OK);
  // A key that exists with an empty text succeeds, whereas an unknown key gives CORVANE_S_FALSE;
  // the return code is what tells the two apart.
  EXPECT_STREQ(text, "");
  EXPECT_EQ(f->vtbl->GetVersionString(f, "NoSuchKey", text, sizeof text, &length), CORVANE_S_FALSE);
  // Four bytes can't hold the nine characters. The call fails but still sets the length, so a
  // caller can retry with a buffer of length + 1.
  EXPECT_EQ(f->vtbl->GetVersionString(f, "FileVersion", text, 4, &length), CORVANE_E_INVALIDARG);
  EXPECT_EQ(length, 9u) << "the length needed";
  f->vtbl->Release(f);
}

TEST_F(Module, ObjectsMustBeSitedBeforeUse) {
  CorvaneClassFactory* f = factory(CORVANE_CLSID_Vellora);
  void* out = nullptr;
  // The outer object has no function table, so the refusal has to come before anything is called
  // through it.
  CorvaneUnknown outer{nullptr};
  EXPECT_EQ(f->vtbl->CreateInstance(f, &outer, &CORVANE_IID_ICorvaneObject, &out),
            CORVANE_CLASS_E_NOAGGREGATION);
  f->vtbl->Release(f);

  CorvaneObject* editor = create(CORVANE_CLSID_Vellora);
  ASSERT_TRUE(editor);
  CorvaneGuid clsid{};
  ASSERT_EQ(editor->vtbl->GetClassID(editor, &clsid), CORVANE_S_OK);
  EXPECT_EQ(clsid.data1, CORVANE_CLSID_Vellora.data1);
  CorvaneExceptionInfo info{};
  // The name lookup inside call already works without a site; it is the invocation that is
  // refused, with a description that names the call the host has to make first.
  EXPECT_EQ(call(editor, "GetPlainText", {}, nullptr, &info), CORVANE_E_NOT_SITED);
  EXPECT_EQ(info.number, 91);
  EXPECT_NE(std::string(info.description).find("SetClientSite"), std::string::npos);
  EXPECT_EQ(host_.findContainer("Vellora"), nullptr) << "no control before the site";

  ASSERT_EQ(editor->vtbl->SetClientSite(editor, &host_, nullptr), CORVANE_S_OK);
  EXPECT_NE(host_.findContainer("Vellora"), nullptr);
  headless::HeadlessHost other;
  // An object that already has a site refuses a different host instead of moving its control
  // there.
  EXPECT_EQ(editor->vtbl->SetClientSite(editor, &other, nullptr), CORVANE_E_UNEXPECTED);
  EXPECT_EQ(editor->vtbl->Release(editor), 0u);
  EXPECT_EQ(host_.findContainer("Vellora"), nullptr) << "the control went with the object";
}

TEST_F(Module, AScriptDrivesTheEditorByNameWithEventsAndErrors) {
  CorvaneObject* editor = create(CORVANE_CLSID_Vellora);
  std::vector<HeardEvent> heard;
  uint32_t cookie = 0;
  // Subscribing is possible before the object is sited. Doing it in this order lets the sink hear
  // events raised while the control starts, which is why the list is cleared afterwards.
  ASSERT_EQ(editor->vtbl->Advise(editor, recordEvent, &heard, &cookie), CORVANE_S_OK);
  ASSERT_EQ(editor->vtbl->SetClientSite(editor, &host_, nullptr), CORVANE_S_OK);
  heard.clear();  // the start-up's events

  ASSERT_EQ(call(editor, "setplaintext", {Variant("abcdefg")}), CORVANE_S_OK);
  Variant text;
  // Script engines often combine both flags when they call a member and want its result, so a
  // method must accept the pair.
  ASSERT_EQ(call(editor, "GetPlainText", {}, &text, nullptr,
                 CORVANE_DISPATCH_METHOD | CORVANE_DISPATCH_PROPERTYGET),
            CORVANE_S_OK);
  EXPECT_EQ(text, Variant("abcdefg"));
  Variant found;
  // In "abcdefg" the text "cd" begins at zero-based position 2; the range 0 to 7 spans all seven
  // characters.
  ASSERT_EQ(
      call(editor, "FindText", {Variant("cd"), Variant(int32_t(0)), Variant(int32_t(7))}, &found),
      CORVANE_S_OK);
  EXPECT_EQ(found, Variant(int32_t(2)));

  heard.clear();
  ASSERT_EQ(call(editor, "SetFont", {Variant(int16_t(3))}), CORVANE_S_OK);
  // Searches by id because the same call may raise other events as well. The event's first
  // argument is then compared with the host's own name for screen font 3.
  const auto fontChange =
      std::find_if(heard.begin(), heard.end(), [](const HeardEvent& e) { return e.id == 12; });
  ASSERT_NE(fontChange, heard.end());
  EXPECT_EQ(fontChange->name, "OnFontChange");
  EXPECT_EQ(fontChange->args.at(0), Variant(host_.screenFont(3)));

  CorvaneExceptionInfo info{};
  // The return code only says that the member failed; the number, source and description of the
  // error are in info.
  EXPECT_EQ(call(editor, "SetFont", {Variant(int16_t(99))}, nullptr, &info),
            CORVANE_DISP_E_EXCEPTION);
  EXPECT_EQ(info.number, 380);
  EXPECT_EQ(info.scode, CORVANE_RUNTIME_ERROR_SCODE(380));
  EXPECT_STREQ(info.source, "Corvane.Vellora");
  // rfind with start position 0 can match only at the beginning, which makes this a starts-with
  // test; more text may follow.
  EXPECT_EQ(std::string(info.description).rfind("Invalid property value", 0), 0u);

  Variant cancel;
  ASSERT_EQ(call(editor, "CancelConversion", {}), CORVANE_S_OK);
  ASSERT_EQ(call(editor, "CancelC", {}, &cancel, nullptr, CORVANE_DISPATCH_PROPERTYGET),
            CORVANE_S_OK);
  EXPECT_EQ(cancel, Variant::boolean(true));
  int32_t unknown = 0;
  EXPECT_EQ(editor->vtbl->GetIDOfName(editor, "NoSuchMember", &unknown),
            CORVANE_DISP_E_UNKNOWNNAME);

  // There is room for two pages but one is expected, so count must report how many were filled in,
  // not the capacity.
  CorvaneGuid pages[2];
  uint32_t count = 0;
  ASSERT_EQ(editor->vtbl->GetPages(editor, pages, 2, &count), CORVANE_S_OK);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(pages[0].data1, CORVANE_CLSID_about.data1);

  ASSERT_EQ(editor->vtbl->Unadvise(editor, cookie), CORVANE_S_OK);
  heard.clear();
  // The same member raised an event earlier in this test, so silence now shows that the
  // subscription has ended.
  ASSERT_EQ(call(editor, "SetFont", {Variant(int16_t(2))}), CORVANE_S_OK);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(editor->vtbl->Unadvise(editor, cookie), CORVANE_E_INVALIDARG);
  EXPECT_EQ(editor->vtbl->Release(editor), 0u);
}

TEST_F(Module, SourceBoxPropertiesAndEvents) {
  CorvaneObject* box = create(CORVANE_CLSID_HTMLTextBox);
  ASSERT_EQ(box->vtbl->SetClientSite(box, &host_, nullptr), CORVANE_S_OK);
  std::vector<HeardEvent> heard;
  uint32_t cookie = 0;
  // Subscribed after siting, the reverse of the editor test, so this list doesn't hold events from
  // the control's start-up.
  ASSERT_EQ(box->vtbl->Advise(box, recordEvent, &heard, &cookie), CORVANE_S_OK);
  // A property put passes the new value as its only argument; it is read back below under a
  // differently cased name.
  ASSERT_EQ(call(box, "TagColor", {Variant(int32_t(255))}, nullptr, nullptr,
                 CORVANE_DISPATCH_PROPERTYPUT),
            CORVANE_S_OK);
  ASSERT_EQ(call(box, "SetHTMLCode", {Variant("<b>x</b>")}), CORVANE_S_OK);
  Variant color;
  ASSERT_EQ(call(box, "tagcolor", {}, &color, nullptr, CORVANE_DISPATCH_PROPERTYGET), CORVANE_S_OK);
  EXPECT_EQ(color, Variant(int32_t(255)));

  heard.clear();
  // The click is made on the inner rich text box of the host's container and has to travel through
  // the control and the object to reach the sink. Only the last event is checked, so others may
  // come before it.
  host_.container("HTMLTextBox").child<headless::HeadlessRichTextBox>("rtf").click();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back().id, 4);
  EXPECT_EQ(heard.back().name, "OnClick");
  CorvaneGuid page{};
  uint32_t count = 0;
  ASSERT_EQ(box->vtbl->GetPages(box, &page, 1, &count), CORVANE_S_OK);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(page.data1, CORVANE_CLSID_about.data1);
  // The host goes away first: the control is removed, the object is unsited again.
  ASSERT_EQ(box->vtbl->SetClientSite(box, nullptr, nullptr), CORVANE_S_OK);
  EXPECT_EQ(call(box, "PaintCode", {}), CORVANE_E_NOT_SITED);
  box->vtbl->Release(box);
}

TEST_F(Module, AboutPageHasNoMembersOrEvents) {
  CorvaneObject* page = create(CORVANE_CLSID_about);
  ASSERT_EQ(page->vtbl->SetClientSite(page, &host_, nullptr), CORVANE_S_OK);
  int32_t id = 0;
  EXPECT_EQ(page->vtbl->GetIDOfName(page, "State", &id), CORVANE_DISP_E_UNKNOWNNAME);
  CorvaneExceptionInfo info{};
  // The member number is passed directly, since there is no name that could be looked up; an
  // unknown number has its own error code, distinct from that of an unknown name.
  EXPECT_EQ(
      page->vtbl->Invoke(page, 0x60030000, CORVANE_DISPATCH_METHOD, nullptr, 0, nullptr, &info),
      CORVANE_DISP_E_MEMBERNOTFOUND);
  std::vector<HeardEvent> heard;
  uint32_t cookie = 0;
  EXPECT_EQ(page->vtbl->Advise(page, recordEvent, &heard, &cookie), CORVANE_E_NOTIMPL);
  // Begins at 9 so that the 0 expected below must have been written by the call. A null array is
  // accepted along with a capacity of 0.
  uint32_t count = 9;
  EXPECT_EQ(page->vtbl->GetPages(page, nullptr, 0, &count), CORVANE_S_OK);
  EXPECT_EQ(count, 0u);
  page->vtbl->Release(page);
}

TEST_F(Module, CanUnloadOnlyWithoutLiveObjectsOrLocks) {
  CorvaneClassFactory* f = factory(CORVANE_CLSID_HTMLTextBox);
  EXPECT_EQ(canUnloadNow_(), CORVANE_S_FALSE) << "a factory is alive";
  ASSERT_EQ(f->vtbl->LockServer(f, 1), CORVANE_S_OK);
  void* out = nullptr;
  ASSERT_EQ(f->vtbl->CreateInstance(f, nullptr, &CORVANE_IID_IUnknown, &out), CORVANE_S_OK);
  // The pointer was requested as CORVANE_IID_IUnknown; the comparison below confirms that the
  // object interface has the same address, which this cast relies on.
  auto* object = static_cast<CorvaneObject*>(out);
  void* again = nullptr;
  ASSERT_EQ(object->vtbl->QueryInterface(object, &CORVANE_IID_ICorvaneObject, &again),
            CORVANE_S_OK);
  EXPECT_EQ(again, out);
  EXPECT_EQ(object->vtbl->QueryInterface(object, &CORVANE_IID_IClassFactory, &again),
            CORVANE_E_NOINTERFACE);
  f->vtbl->Release(f);
  // Creation gave one reference and the successful QueryInterface a second, so the count goes to 1
  // and then 0. The refused query for a class factory added none.
  EXPECT_EQ(object->vtbl->Release(object), 1u);
  EXPECT_EQ(object->vtbl->Release(object), 0u);
  EXPECT_EQ(canUnloadNow_(), CORVANE_S_FALSE) << "the lock holds the module";

  // The lock count belongs to the module, not to one factory: the lock taken through the
  // HTMLTextBox factory, which is already released, is given back through the about factory.
  CorvaneClassFactory* g = factory(CORVANE_CLSID_about);
  ASSERT_EQ(g->vtbl->LockServer(g, 0), CORVANE_S_OK);
  EXPECT_EQ(g->vtbl->LockServer(g, 0), CORVANE_E_UNEXPECTED) << "no lock left to release";
  g->vtbl->Release(g);
  // Checked only after g is released, because a live factory would also keep the module loaded.
  EXPECT_EQ(canUnloadNow_(), CORVANE_S_OK);
}

}  // namespace
}  // namespace corvane::library
