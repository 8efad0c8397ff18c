"""Corvane's controls for Python, over the component module's C interface, with ctypes only.

    import corvane
    html = corvane.rtf_to_html(open("letter.rtf").read())

    editor = corvane.Vellora()                 # a headless host inside the module
    editor.SetHTMLCode("<b>bold</b> text")     # methods by name (any case)
    editor.CancelC = False                     # properties: read and assign
    editor.connect("RTF2HTMLProgress", lambda total, actual: print(actual.value, total.value))
    html = editor.GetHTMLCode()                # None when an event handler cancelled it

Events call Python callables with one Ref per argument: ``ref.value`` reads the argument and
assigning it writes back to the control, as the events' by-reference arguments allow. A method's
Variant arguments are by reference too: pass a Ref to see what the control wrote.

Values: None is Empty, corvane.NULL and corvane.MISSING are the automation Null and an omitted
argument, bool is Boolean (-1 true), int is Long, float is Double, str is text (UTF-8). Failures
raise corvane.Error with the runtime error number (``error.number``, e.g. 380) and the message.

The module is found through $CORVANE_MODULE, else beside this file's installed place
(PREFIX/lib/corvane/corvane.ocx), else by the loader's search path.
"""

import ctypes
import os
import tempfile

__all__ = ["Error", "Ref", "NULL", "MISSING", "Vellora", "HTMLTextBox", "About", "rtf_to_html",
           "html_to_rtf", "version", "type_library", "toolbox_bitmap"]

ABI_VERSION = 1
# The module's path relative to this file once installed; the build writes it in.
_INSTALLED_MODULE = "@CORVANE_PY_MODULE_RELATIVE@"

_S_OK, _S_FALSE = 0, 1
_DISP_E_EXCEPTION = -2147352567  # 0x80020009
_DISP_E_UNKNOWNNAME = -2147352570  # 0x80020006
_METHOD, _GET, _PUT, _PUTREF = 1, 2, 4, 8

(_EMPTY, _NULL, _MISSING, _BOOLEAN, _INTEGER, _LONG, _SINGLE, _DOUBLE, _DATE, _STRING,
 _OBJECT) = range(11)


class _Special:
    def __init__(self, name):
        self._name = name

    def __repr__(self):
        return "corvane." + self._name


NULL = _Special("NULL")
MISSING = _Special("MISSING")


class Error(Exception):
    """A failed call: the runtime error number, the result code, the source and the message."""

    def __init__(self, number, message, source="", hresult=0):
        super().__init__("error %d: %s" % (number, message) if number else message)
        self.number = number
        self.message = message
        self.source = source
        self.hresult = hresult


class Ref:
    """A value passed by reference: the control's writes show in ``value``."""

    def __init__(self, value=None):
        self.value = value

    def __repr__(self):
        return "Ref(%r)" % (self.value,)


# ---- The C layouts (library/corvane_c.h) ------------------------------------------------------

class _Guid(ctypes.Structure):
    _fields_ = [("data1", ctypes.c_uint32), ("data2", ctypes.c_uint16),
                ("data3", ctypes.c_uint16), ("data4", ctypes.c_uint8 * 8)]

    @classmethod
    def of(cls, text):
        t = text.strip("{}").replace("-", "")
        return cls(int(t[0:8], 16), int(t[8:12], 16), int(t[12:16], 16),
                   (ctypes.c_uint8 * 8)(*bytes.fromhex(t[16:32])))


class _Text(ctypes.Structure):
    _fields_ = [("data", ctypes.POINTER(ctypes.c_char)), ("length", ctypes.c_size_t)]


class _As(ctypes.Union):
    _fields_ = [("integer", ctypes.c_int32), ("number", ctypes.c_double), ("text", _Text),
                ("object", ctypes.c_void_p)]


class _Value(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int32), ("reserved", ctypes.c_int32), ("as_", _As)]


class _Info(ctypes.Structure):
    _fields_ = [("number", ctypes.c_int32), ("scode", ctypes.c_int32),
                ("source", ctypes.c_char * 64), ("description", ctypes.c_char * 512)]


class _MemberInfo(ctypes.Structure):
    _fields_ = [("size", ctypes.c_uint32), ("memberId", ctypes.c_int32),
                ("kinds", ctypes.c_uint16), ("parameterCount", ctypes.c_uint16),
                ("requiredCount", ctypes.c_uint16), ("hasResult", ctypes.c_uint16),
                ("name", ctypes.c_char * 64)]


class _ChildInfo(ctypes.Structure):
    _fields_ = [("size", ctypes.c_uint32), ("kind", ctypes.c_int32), ("name", ctypes.c_char * 32),
                ("left", ctypes.c_float), ("top", ctypes.c_float), ("width", ctypes.c_float),
                ("height", ctypes.c_float), ("visible", ctypes.c_int32),
                ("value", ctypes.c_int32), ("listCount", ctypes.c_int32),
                ("text", ctypes.c_char * 256), ("toolTip", ctypes.c_char * 256)]


_CHILD_KINDS = {1: "frame", 2: "check button", 3: "option button", 4: "combo box",
                5: "command button", 6: "picture box", 7: "rich text box"}
_ACTIONS = {"click": 1, "choose": 2, "mouse down": 3, "mouse move": 4, "mouse up": 5}

_HR = ctypes.c_int32
_P = ctypes.c_void_p
_YieldFn = ctypes.CFUNCTYPE(None, _P)
_MessageBoxFn = ctypes.CFUNCTYPE(None, _P, ctypes.c_char_p, ctypes.c_int32, ctypes.c_char_p)
_TimeFn = ctypes.CFUNCTYPE(ctypes.c_double, _P)
_FontCountFn = ctypes.CFUNCTYPE(ctypes.c_int32, _P)
# Returns a pointer the host keeps alive (c_char_p results cannot be kept by ctypes).
_FontFn = ctypes.CFUNCTYPE(_P, _P, ctypes.c_int32)
_SeparatorFn = ctypes.CFUNCTYPE(_P, _P)
_EventFn = ctypes.CFUNCTYPE(None, _P, ctypes.c_int32, ctypes.c_char_p, ctypes.POINTER(_Value),
                            ctypes.c_uint32)
_DetachedFn = ctypes.CFUNCTYPE(None, _P)


class _HostServices(ctypes.Structure):
    _fields_ = [("size", ctypes.c_uint32), ("Yield", _YieldFn), ("MessageBox", _MessageBoxFn),
                ("TimeOfDay", _TimeFn), ("ScreenFontCount", _FontCountFn),
                ("ScreenFont", _FontFn), ("DecimalSeparator", _SeparatorFn)]


class _EventSink(ctypes.Structure):
    _fields_ = [("size", ctypes.c_uint32), ("Event", _EventFn), ("Detached", _DetachedFn)]


_PV = ctypes.POINTER(_Value)
_PInfo = ctypes.POINTER(_Info)


class _Api(ctypes.Structure):
    _fields_ = [
        ("size", ctypes.c_uint32), ("abiVersion", ctypes.c_uint32),
        ("ValueClear", ctypes.CFUNCTYPE(None, _PV)),
        ("ValueSetText", ctypes.CFUNCTYPE(_HR, _PV, ctypes.c_char_p, ctypes.c_size_t)),
        ("ValueCopy", ctypes.CFUNCTYPE(_HR, _PV, _PV)),
        ("ValueToText", ctypes.CFUNCTYPE(_HR, _PV, _PV, _PInfo)),
        ("ValueToLong", ctypes.CFUNCTYPE(_HR, _PV, ctypes.POINTER(ctypes.c_int32), _PInfo)),
        ("RegisterServer", ctypes.CFUNCTYPE(_HR, _PInfo)),
        ("UnregisterServer", ctypes.CFUNCTYPE(_HR, _PInfo)),
        ("LookupProgID", ctypes.CFUNCTYPE(_HR, ctypes.c_char_p, ctypes.POINTER(_Guid),
                                          ctypes.c_char_p, ctypes.c_uint32, _PInfo)),
        ("CreateControl", ctypes.CFUNCTYPE(_HR, ctypes.POINTER(_Guid),
                                           ctypes.POINTER(_HostServices), _P,
                                           ctypes.POINTER(_P), _PInfo)),
        ("AddRef", ctypes.CFUNCTYPE(ctypes.c_uint32, _P)),
        ("Release", ctypes.CFUNCTYPE(ctypes.c_uint32, _P)),
        ("GetClassID", ctypes.CFUNCTYPE(_HR, _P, ctypes.POINTER(_Guid))),
        ("GetIDOfName", ctypes.CFUNCTYPE(_HR, _P, ctypes.c_char_p,
                                         ctypes.POINTER(ctypes.c_int32))),
        ("GetMemberInfo", ctypes.CFUNCTYPE(_HR, _P, ctypes.c_uint32, ctypes.POINTER(_MemberInfo),
                                           ctypes.POINTER(ctypes.c_uint32))),
        ("Invoke", ctypes.CFUNCTYPE(_HR, _P, ctypes.c_int32, ctypes.c_uint16, _PV,
                                    ctypes.c_uint32, _PV, _PInfo)),
        ("Advise", ctypes.CFUNCTYPE(_HR, _P, ctypes.POINTER(_EventSink), _P,
                                    ctypes.POINTER(ctypes.c_uint32))),
        ("Unadvise", ctypes.CFUNCTYPE(_HR, _P, ctypes.c_uint32)),
        ("Resize", ctypes.CFUNCTYPE(_HR, _P, ctypes.c_float, ctypes.c_float, _PInfo)),
        ("GetPages", ctypes.CFUNCTYPE(_HR, _P, ctypes.POINTER(_Guid), ctypes.c_uint32,
                                      ctypes.POINTER(ctypes.c_uint32))),
        ("GetVersionString", ctypes.CFUNCTYPE(_HR, ctypes.c_char_p, ctypes.c_char_p,
                                              ctypes.c_uint32, ctypes.POINTER(ctypes.c_uint32))),
        ("GetTypeLibrary", ctypes.CFUNCTYPE(_HR, ctypes.c_int32, ctypes.c_char_p,
                                            ctypes.c_uint32, ctypes.POINTER(ctypes.c_uint32))),
        ("GetToolboxBitmap", ctypes.CFUNCTYPE(_HR, ctypes.c_int32, ctypes.c_char_p,
                                              ctypes.c_uint32, ctypes.POINTER(ctypes.c_uint32))),
        ("GetChildInfo", ctypes.CFUNCTYPE(_HR, _P, ctypes.c_uint32, ctypes.POINTER(_ChildInfo),
                                          ctypes.POINTER(ctypes.c_uint32))),
        ("GetChildListItem", ctypes.CFUNCTYPE(_HR, _P, ctypes.c_char_p, ctypes.c_int32,
                                              ctypes.c_char_p, ctypes.c_uint32,
                                              ctypes.POINTER(ctypes.c_uint32))),
        ("ChildAction", ctypes.CFUNCTYPE(_HR, _P, ctypes.c_char_p, ctypes.c_int32, ctypes.c_int32,
                                         ctypes.c_float, ctypes.c_float, _PInfo)),
    ]


class _Entry(ctypes.Structure):
    _fields_ = [("size", ctypes.c_uint32), ("abiVersion", ctypes.c_uint32),
                ("GetApi", ctypes.CFUNCTYPE(_HR, ctypes.c_uint32,
                                            ctypes.POINTER(ctypes.POINTER(_Api))))]


_LIBID = _Guid.of("CF3DAF17-FACA-4116-97B7-18BF98CBB486")
_IID_C = _Guid.of("6B1E3F0A-42C7-4D5E-B193-0F7A2C58E411")
_CLASSES = {
    "Vellora": "AF8AEFF9-5460-4D0F-8F99-1B7C24B9F4FB",
    "HTMLTextBox": "AF4F980B-05E7-4C7B-931F-7D60D0C9E047",
    "about": "8BA8C14A-6894-42A8-A5D0-831ABA2149B4",
}

_library = None
_api = None


def _module_path():
    path = os.environ.get("CORVANE_MODULE")
    if path:
        return path
    if not _INSTALLED_MODULE.startswith("@"):
        beside = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                               _INSTALLED_MODULE))
        if os.path.exists(beside):
            return beside
    return "corvane.ocx"


def _load():
    """The module's function table, loaded on first use."""
    global _library, _api
    if _api is not None:
        return _api
    library = ctypes.CDLL(_module_path(), mode=getattr(os, "RTLD_LOCAL", 0))
    get = library.DllGetClassObject
    get.restype = _HR
    get.argtypes = [ctypes.POINTER(_Guid), ctypes.POINTER(_Guid), ctypes.POINTER(_P)]
    entry = _P()
    _check(get(ctypes.byref(_LIBID), ctypes.byref(_IID_C), ctypes.byref(entry)),
           "the module has no C interface")
    entry = ctypes.cast(entry, ctypes.POINTER(_Entry)).contents
    table = ctypes.POINTER(_Api)()
    _check(entry.GetApi(ABI_VERSION, ctypes.byref(table)),
           "the module speaks C interface version %d, not %d" % (entry.abiVersion, ABI_VERSION))
    if table.contents.size < ctypes.sizeof(_Api):
        raise Error(0, "the module's C interface is older than this binding")
    _library, _api = library, table.contents
    return _api


def _check(hr, what, info=None):
    if hr >= 0:
        return hr
    if info is not None and info.number:
        raise Error(info.number, info.description.decode("utf-8", "replace"),
                    info.source.decode("utf-8", "replace"), hr)
    raise Error(0, "%s (0x%08X)" % (what, hr & 0xFFFFFFFF), "", hr)


# ---- Values -----------------------------------------------------------------------------------

class Object:
    """An object reference the control handed out; pass it back as it is."""

    def __init__(self, value):
        self._value = _Value()
        _api.ValueCopy(ctypes.byref(self._value), ctypes.byref(value))

    def __del__(self):
        if _api is not None:
            _api.ValueClear(ctypes.byref(self._value))


class Date(float):
    """An automation date: days since 1899-12-30, the time as the fraction."""


def _store(value, target):
    """Writes a Python value into a CorvaneValue (cleared first)."""
    api = _api
    api.ValueClear(ctypes.byref(target))
    if isinstance(value, Ref):
        value = value.value
    if value is None:
        return
    if value is NULL:
        target.type = _NULL
    elif value is MISSING:
        target.type = _MISSING
    elif isinstance(value, bool):
        target.type, target.as_.integer = _BOOLEAN, -1 if value else 0
    elif isinstance(value, int):
        if -2 ** 31 <= value < 2 ** 31:
            target.type, target.as_.integer = _LONG, value
        else:
            target.type, target.as_.number = _DOUBLE, float(value)
    elif isinstance(value, Date):
        target.type, target.as_.number = _DATE, float(value)
    elif isinstance(value, float):
        target.type, target.as_.number = _DOUBLE, value
    elif isinstance(value, (str, bytes)):
        data = value if isinstance(value, bytes) else value.encode("utf-8", "surrogateescape")
        _check(api.ValueSetText(ctypes.byref(target), data, len(data)), "out of memory")
    elif isinstance(value, Object):
        _check(api.ValueCopy(ctypes.byref(target), ctypes.byref(value._value)), "out of memory")
    else:
        raise TypeError("corvane cannot pass a %s" % type(value).__name__)


def _read(value):
    """The Python value of a CorvaneValue."""
    t = value.type
    if t == _EMPTY:
        return None
    if t == _NULL:
        return NULL
    if t == _MISSING:
        return MISSING
    if t == _BOOLEAN:
        return value.as_.integer != 0
    if t in (_INTEGER, _LONG):
        return value.as_.integer
    if t in (_SINGLE, _DOUBLE):
        return value.as_.number
    if t == _DATE:
        return Date(value.as_.number)
    if t == _STRING:
        text = value.as_.text
        return ctypes.string_at(text.data, text.length).decode("utf-8", "surrogateescape")
    if t == _OBJECT:
        return Object(value)
    raise Error(13, "a value of unknown type %d" % t)


class _EventRef(Ref):
    """An event's argument: reads and writes go straight to the control's value."""

    def __init__(self, value):
        object.__setattr__(self, "_target", value)

    @property
    def value(self):
        return _read(self._target)

    @value.setter
    def value(self, new):
        _store(new, self._target)


# ---- Controls ---------------------------------------------------------------------------------

class _Control:
    """One control on a headless host inside the module."""

    _class_name = None

    def __init__(self, yield_hook=None, message_box=None, screen_fonts=None,
                 decimal_separator=None, time_of_day=None):
        """Creates the control. Host services, each optional: yield_hook() runs once per
        position of a long pass (call CancelConversion there to stop an export);
        message_box(text, icon, title) shows a message (icon 0 information, 1 error);
        screen_fonts is the list of font names; decimal_separator the number format's;
        time_of_day() gives the time as an automation date with the date part 0."""
        api = _load()
        d = self.__dict__
        d["_handle"] = None
        d["_pending"] = []
        d["_sinks"] = {}
        services = _HostServices()
        services.size = ctypes.sizeof(_HostServices)
        keep = []
        if yield_hook is not None:
            services.Yield = self._guard(_YieldFn, lambda _: yield_hook())
        if message_box is not None:
            services.MessageBox = self._guard(
                _MessageBoxFn, lambda _, text, icon, title: message_box(
                    text.decode("utf-8", "replace"), icon, title.decode("utf-8", "replace")))
        if time_of_day is not None:
            services.TimeOfDay = self._guard(_TimeFn, lambda _: float(time_of_day()), 0.0)
        if screen_fonts is not None:
            names = [ctypes.create_string_buffer(n.encode("utf-8")) for n in screen_fonts]
            keep.append(names)
            services.ScreenFontCount = _FontCountFn(lambda _: len(names))
            services.ScreenFont = _FontFn(lambda _, i: ctypes.addressof(names[i]))
        if decimal_separator is not None:
            separator = ctypes.create_string_buffer(decimal_separator.encode("utf-8"))
            keep.append(separator)
            services.DecimalSeparator = _SeparatorFn(lambda _: ctypes.addressof(separator))
        keep.append(services)
        d["_keep"] = keep  # the callbacks live as long as the control
        handle = _P()
        info = _Info()
        clsid = _Guid.of(_CLASSES[self._class_name])
        _check(api.CreateControl(ctypes.byref(clsid), ctypes.byref(services), None,
                                 ctypes.byref(handle), ctypes.byref(info)),
               "CreateControl", info)
        d["_handle"] = handle
        d["_members"] = self._describe()

    def _guard(self, prototype, function, failed=None):
        """A C callback that keeps an exception for the call that is running."""
        pending = self.__dict__["_pending"]

        def call(*args):
            try:
                return function(*args)
            except BaseException as error:  # noqa: B902 - re-raised after the call
                pending.append(error)
                return failed

        callback = prototype(call)
        self.__dict__.setdefault("_callbacks", []).append(callback)
        return callback

    def _describe(self):
        members = {}
        count = ctypes.c_uint32()
        info = _MemberInfo()
        info.size = ctypes.sizeof(_MemberInfo)
        index = 0
        while _api.GetMemberInfo(self._handle, index, ctypes.byref(info),
                                 ctypes.byref(count)) == _S_OK:
            members[info.name.decode().lower()] = (info.memberId, info.kinds, info.name.decode())
            index += 1
        return members

    def close(self):
        """Destroys the control now (else when the object is collected)."""
        handle = self.__dict__.get("_handle")
        if handle and _api is not None:
            self.__dict__["_handle"] = None
            _api.Release(handle)

    def __del__(self):
        self.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def members(self):
        """The names of the control's properties and methods, as the interface spells them."""
        return [name for (_, _, name) in self._members.values()]

    def _member(self, name):
        found = self._members.get(name.lower())
        if found is None:
            raise AttributeError("%s has no member %s" % (self._class_name, name))
        return found

    def invoke(self, name, flags, *args):
        """Calls a member with explicit CORVANE_DISPATCH_* flags; returns its result."""
        member_id, _, _ = self._member(name)
        return self._invoke(member_id, flags, args)

    def _invoke(self, member_id, flags, args):
        if not self._handle:
            raise Error(91, "the control was closed")
        values = (_Value * max(len(args), 1))()
        result = _Value()
        info = _Info()
        try:
            for i, arg in enumerate(args):
                _store(arg, values[i])
            hr = _api.Invoke(self._handle, member_id, flags, values, len(args),
                             ctypes.byref(result), ctypes.byref(info))
            for i, arg in enumerate(args):
                if isinstance(arg, Ref):
                    arg.value = _read(values[i])
            if self._pending:
                error = self._pending[0]
                del self._pending[:]
                raise error
            _check(hr, "calling member %d" % member_id, info)
            return _read(result)
        finally:
            for i in range(len(args)):
                _api.ValueClear(ctypes.byref(values[i]))
            _api.ValueClear(ctypes.byref(result))

    def __getattr__(self, name):
        if name.startswith("_"):
            raise AttributeError(name)
        member_id, kinds, _ = self._member(name)
        if kinds & _METHOD:
            return lambda *args: self._invoke(member_id, _METHOD | _GET, args)
        return self._invoke(member_id, _GET, ())

    def __setattr__(self, name, value):
        if name.startswith("_"):
            self.__dict__[name] = value
            return
        member_id, kinds, _ = self._member(name)
        if not kinds & (_PUT | _PUTREF):
            raise AttributeError("%s.%s cannot be assigned" % (self._class_name, name))
        flags = _PUTREF if isinstance(value, Object) and kinds & _PUTREF else _PUT
        self._invoke(member_id, flags, (value,))

    def __dir__(self):
        return sorted(set(object.__dir__(self)) | set(self.members()))

    def connect(self, event, handler=None):
        """Calls handler(*refs) for every event of that name (any case), or, with only a
        handler, handler(name, *refs) for every event. Returns a cookie for disconnect()."""
        if handler is None:
            event, handler = None, event
        wanted = event.lower() if event else None
        pending = self._pending

        def hear(_, member_id, name, args, count):
            text = name.decode()
            if wanted is not None and text.lower() != wanted:
                return
            refs = [_EventRef(args[i]) for i in range(count)]
            try:
                if wanted is None:
                    handler(text, *refs)
                else:
                    handler(*refs)
            except BaseException as error:  # noqa: B902 - re-raised after the call
                pending.append(error)

        sink = _EventSink(ctypes.sizeof(_EventSink), _EventFn(hear))
        cookie = ctypes.c_uint32()
        _check(_api.Advise(self._handle, ctypes.byref(sink), None, ctypes.byref(cookie)),
               "Advise")
        self._sinks[cookie.value] = sink
        return cookie.value

    def disconnect(self, cookie):
        """Stops the handler connect() returned this cookie for."""
        _check(_api.Unadvise(self._handle, cookie), "Unadvise")
        # Kept until the control goes: a handler may disconnect itself while its callback runs.
        self.__dict__.setdefault("_retired", []).append(self._sinks.pop(cookie, None))

    def children(self):
        """The child controls, in the order the control made them: dicts with name, kind ("check
        button", "combo box", ...), left, top, width, height (twips), visible, value, text,
        tool_tip and, for combo boxes, items."""
        out = []
        info = _ChildInfo()
        info.size = ctypes.sizeof(_ChildInfo)
        index = 0
        while _api.GetChildInfo(self._handle, index, ctypes.byref(info), None) == _S_OK:
            child = {"name": info.name.decode(), "kind": _CHILD_KINDS.get(info.kind, "?"),
                     "left": info.left, "top": info.top, "width": info.width,
                     "height": info.height, "visible": bool(info.visible), "value": info.value,
                     "text": info.text.decode("utf-8", "replace"),
                     "tool_tip": info.toolTip.decode("utf-8", "replace")}
            if info.kind == 4:
                child["items"] = [self._list_item(child["name"], i)
                                  for i in range(info.listCount)]
            out.append(child)
            index += 1
        return out

    def _list_item(self, name, index):
        key = name.encode()
        data = _sized(lambda b, n, p: _api.GetChildListItem(self._handle, key, index, b, n, p),
                      "GetChildListItem", zero=1)
        return data.decode("utf-8", "replace")

    def act(self, child, action="click", value=0, x=0.0, y=0.0):
        """The user acts on a child control: "click", "choose" (entry `value` of a combo box),
        "mouse down", "mouse move", "mouse up" (button `value` at x, y in twips)."""
        info = _Info()
        hr = _api.ChildAction(self._handle, child.encode(), _ACTIONS[action], value, x, y,
                              ctypes.byref(info))
        if self._pending:
            error = self._pending[0]
            del self._pending[:]
            raise error
        _check(hr, "ChildAction", info)

    def resize(self, width, height):
        """Gives the control's surface a new size in twips (15 to a pixel)."""
        info = _Info()
        _check(_api.Resize(self._handle, width, height, ctypes.byref(info)), "Resize", info)


class Vellora(_Control):
    """The HTML editor control."""

    _class_name = "Vellora"


class HTMLTextBox(_Control):
    """The HTML source box control."""

    _class_name = "HTMLTextBox"


class About(_Control):
    """The about property page (no members)."""

    _class_name = "about"


# ---- Conversions ------------------------------------------------------------------------------

def _rtf_bytes(rtf):
    return rtf if isinstance(rtf, bytes) else rtf.encode("utf-8", "surrogateescape")


def rtf_to_html(rtf, *export_options):
    """The HTML of an RTF document (text or bytes), as GetHTMLCode writes it; export_options
    are GetHTMLCode's optional arguments (WriteToDisk, Filename, OutputAppend, DiskInterval,
    SpecialCodes)."""
    with tempfile.TemporaryDirectory(prefix="corvane-") as folder:
        path = os.path.join(folder, "in.rtf")
        with open(path, "wb") as out:
            out.write(_rtf_bytes(rtf))
        with Vellora() as editor:
            editor.OpenRTF(path)
            html = editor.GetHTMLCode(*export_options)
    return "" if html is None else html


def html_to_rtf(html):
    """The RTF document (bytes) of HTML text, as SetHTMLCode reads it and SaveRTF writes it."""
    with tempfile.TemporaryDirectory(prefix="corvane-") as folder:
        path = os.path.join(folder, "out.rtf")
        with Vellora() as editor:
            editor.SetHTMLCode(html)
            editor.SaveRTF(path)
        with open(path, "rb") as result:
            return result.read()


def version(key="FileVersion"):
    """A string of the module's version block, e.g. "1.00.0003"; None for a key it lacks."""
    api = _load()
    buffer = ctypes.create_string_buffer(256)
    length = ctypes.c_uint32()
    hr = api.GetVersionString(key.encode("utf-8"), buffer, len(buffer), ctypes.byref(length))
    if hr == _S_FALSE:
        return None
    _check(hr, "GetVersionString")
    return buffer.value.decode("utf-8")


def _sized(call, what, zero=0):
    """Bytes from a call that reports its size first (a first call without a buffer); zero is 1
    for text that the call copies with its terminating zero."""
    length = ctypes.c_uint32()
    hr = call(None, 0, ctypes.byref(length))
    if hr == _S_FALSE:
        return None
    buffer = ctypes.create_string_buffer(max(length.value + zero, 1))
    _check(call(buffer, length.value + zero, ctypes.byref(length)), what)
    return buffer.raw[:length.value]


def type_library(binary=False):
    """The module's type library: its IDL text, or with binary=True the compiled .tlb as bytes
    (None when the module was built without an IDL compiler)."""
    api = _load()
    data = _sized(lambda b, n, p: api.GetTypeLibrary(1 if binary else 0, b, n, p),
                  "GetTypeLibrary")
    return data if binary or data is None else data.decode("utf-8")


def toolbox_bitmap(resource):
    """A toolbox picture (30000 HTMLTextBox, 30001 Vellora): the 760-byte bitmap without file
    header, as the resource stores it."""
    api = _load()
    return _sized(lambda b, n, p: api.GetToolboxBitmap(resource, b, n, p), "GetToolboxBitmap")
