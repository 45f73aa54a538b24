// Basic types, handles, records and constants of the program's Windows-like layer.
// The numeric values are the documented ones, so that code written against the classic
// interface keeps its meaning.
#pragma once

#include <cstdint>

using BOOL = int;
using UINT = unsigned int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using WPARAM = std::uint64_t;
using LPARAM = std::int64_t;
using LRESULT = std::int64_t;
using COLORREF = DWORD;
using HFILE = int;

// BOOL is a plain int, so a function may report success with a nonzero value other than 1; test
// results against FALSE, not for equality with TRUE.
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Opaque handles: pointers to objects of the layer.
struct WindowObject;
// The handle types are declared without a body here, so code that sees just this header can store,
// compare and pass a handle but cannot dereference or delete it.
struct DcObject;
struct MenuObject;
struct GlobalObject;
struct InstanceObject;
struct IconObject;
struct CursorObject;
struct DeferObject;
struct ThreadObject;

// Drawing objects share one base, so that a pen, brush, font or bitmap passes wherever any
// drawing object is asked for (SelectObject, DeleteObject) and the result of SelectObject
// converts back with static_cast. The layer defines what each kind holds.
struct GdiObject {
    // Drawing objects are known by their address, so copying is ruled out; a copy through the base
    // would also slice off what the derived kind holds.
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    // Virtual, so that deleting through an HGDIOBJ also runs the destructor of the real kind.
    virtual ~GdiObject() = default;

  protected:
    // Protected, so that a bare GdiObject cannot be created on its own, only as the base of a
    // kind.
    GdiObject() = default;
};
// Separate types keep an HPEN from being passed as an HBRUSH by mistake. The way back from HGDIOBJ
// is a static_cast, which is not checked at run time, so the caller must know the kind.
struct PenObject : GdiObject {};
struct BrushObject : GdiObject {};
struct FontObject : GdiObject {};
struct BitmapObject : GdiObject {};

using HWND = WindowObject*;
using HDC = DcObject*;
using HGDIOBJ = GdiObject*;
using HPEN = PenObject*;
using HBRUSH = BrushObject*;
using HFONT = FontObject*;
using HBITMAP = BitmapObject*;
using HMENU = MenuObject*;
using HGLOBAL = GlobalObject*;
using HINSTANCE = InstanceObject*;
using HICON = IconObject*;
using HCURSOR = CursorObject*;
using HDWP = DeferObject*;
using HANDLE = ThreadObject*;
using HTHREAD = ThreadObject*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

// The 64-bit parameter accepts both WPARAM and LPARAM. The result is unsigned: a packed coordinate
// of -1 comes out as 65535 and must be cast to a signed 16-bit type first.
constexpr WORD LOWORD(std::uint64_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
// Takes bits 16 to 31 and drops what lies above them. For 0x03000065 it gives 0x0300, which is
// EN_CHANGE in a WM_COMMAND word parameter, while LOWORD gives the control number 0x65.
constexpr WORD HIWORD(std::uint64_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
// The high word is widened before the shift, since a WORD would otherwise be promoted to signed
// int and 0x8000 shifted by 16 would reach the sign bit. MAKELONG(0x0065, 0x0300) gives
// 0x03000065.
constexpr DWORD MAKELONG(WORD low, WORD high) {
    return DWORD(low) | (DWORD(high) << 16);
}
// Red lies in the lowest byte: RGB(255, 128, 0) is 0x000080FF. Components are masked, not clamped,
// so 256 becomes 0 and -1 becomes 255. The top byte stays 0, so the result cannot equal
// CLR_INVALID.
constexpr COLORREF RGB(int r, int g, int b) {
    return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16);
}
// The three getters ignore the top byte, so CLR_INVALID would split into 255, 255, 255 and pass
// for white; compare with it before splitting.
constexpr BYTE GetRValue(COLORREF c) {
    return BYTE(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return BYTE((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return BYTE((c >> 16) & 0xFF);
}

struct POINT {
    LONG x = 0;
    LONG y = 0;
};
struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};
// By GDI convention right and bottom lie just outside the area, so the width is right - left, and
// a rectangle with left equal to right is empty.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

// The members follow the parameter order of WNDPROC, so a message can be handed on field by field.
struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint{};
};

// The two name fields may carry a number from MAKEINTRESOURCE instead of text; check with
// IS_INTRESOURCE before reading characters through them.
struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

// itemAction takes ODA_ bits and itemState ODS_ bits. Several state bits can be set together, so
// test them with a mask and not by equality.
struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    HDC hDC = nullptr;
    RECT rcItem{};
};

struct LOGFONT {
    // A negative height asks for the character height and a positive one for the cell height,
    // which includes internal leading; 0 leaves a default. A 10-point font at 96 dots per inch is
    // -(10 * 96 / 72), about -13.
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    // Room for 31 characters and the terminating zero; a longer face name has to be cut before it
    // is copied in.
    char lfFaceName[32] = {};
};

// Bitmap records, laid out as in the file format (little-endian, packed).
#pragma pack(push, 1)
struct BITMAPFILEHEADER {
    // The file starts with the letters "BM", which a little-endian read turns into 0x4D42.
    WORD bfType = 0;
    DWORD bfSize = 0;
    WORD bfReserved1 = 0;
    WORD bfReserved2 = 0;
    DWORD bfOffBits = 0;
};
struct BITMAPINFOHEADER {
    DWORD biSize = 0;
    LONG biWidth = 0;
    // A positive height means the rows are stored bottom-up, a negative one top-down, so take the
    // absolute value before computing sizes.
    LONG biHeight = 0;
    WORD biPlanes = 0;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    // May be 0 for BI_RGB, and the size then follows from rows padded to 4 bytes: 5 pixels of 24
    // bits are 15 bytes, stored as 16.
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    // 0 stands for the full palette at depths up to 8 bits, for example 256 entries at 8 bits, not
    // for an empty one.
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};
// Blue comes first here but red comes first in a COLORREF, so convert by component; copying the
// raw 32 bits would swap red and blue.
struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // Stands for a palette of variable length. Allocate the header plus the real entries: 40 + 256
    // * 4 = 1064 bytes for 256 colours, where sizeof(BITMAPINFO) gives 44.
    RGBQUAD bmiColors[1];
};
#pragma pack(pop)
// Guards the packing: 2 + 4 + 2 + 2 + 4 = 14. With natural alignment bfSize would move to offset
// 4, the record would grow to 16, and headers read straight from a file would be wrong.
static_assert(sizeof(BITMAPFILEHEADER) == 14);
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// Describes a bitmap in memory and stands outside the packed region, so the pointer keeps its
// natural alignment; do not read or write it as a file record.
struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 0;
    WORD bmBitsPixel = 0;
    void* bmBits = nullptr;
};

// Window messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_USER = 0x0400;

// These arrive in the word parameter of WM_SIZE; the long parameter packs the client width in its
// low word and the height in its high word.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// The system uses the low four bits of the WM_SYSCOMMAND word parameter itself, so mask it with
// 0xFFF0 before comparing.
constexpr WPARAM SC_CLOSE = 0xF060;

// Control notifications (high word of a WM_COMMAND word parameter).
constexpr WORD BN_CLICKED = 0;
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_MAXTEXT = 0x0501;
// Notification numbers have meaning only together with the kind of control that sent them, so find
// the control by its number first.
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_DBLCLK = 2;
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD CBN_EDITCHANGE = 5;
constexpr WORD CBN_EDITUPDATE = 6;

// Control messages.
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT CB_LIMITTEXT = 0x0141;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SETCURSEL = 0x014E;
// Signed, so keep the result of CB_GETCURSEL in a signed type: with nothing selected it is -1,
// which as an unsigned index would become a huge number.
constexpr LRESULT CB_ERR = -1;

// Scroll bar codes.
constexpr WORD SB_LINELEFT = 0;
constexpr WORD SB_LINERIGHT = 1;
constexpr WORD SB_PAGELEFT = 2;
constexpr WORD SB_PAGERIGHT = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_LEFT = 6;
constexpr WORD SB_RIGHT = 7;
constexpr WORD SB_ENDSCROLL = 8;
constexpr int SB_HORZ = 0;
constexpr int SB_CTL = 2;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
// Equals WS_BORDER | WS_DLGFRAME. A plain bit test also succeeds for a window with just a border,
// so compare (style & WS_CAPTION) with WS_CAPTION.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
// Shares its bit with WS_GROUP, as WS_MAXIMIZEBOX does with WS_TABSTOP; whether the window is a
// control or a framed window decides the meaning.
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr DWORD DS_SYSMODAL = 0x0002;
constexpr DWORD DS_MODALFRAME = 0x0080;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_PARENTDC = 0x0080;

// Control styles.
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_RADIOBUTTON = 0x4;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD BS_OWNERDRAW = 0xB;
// Button kinds are numbers, not flags: BS_AUTORADIOBUTTON (0x9) contains the bit of
// BS_DEFPUSHBUTTON (0x1). Mask the style with this and compare for equality.
constexpr DWORD BS_TYPEMASK = 0xF;
constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_CENTER = 0x1;
constexpr DWORD SS_RIGHT = 0x2;
constexpr DWORD SS_ICON = 0x3;
constexpr DWORD SS_BLACKFRAME = 0x7;
constexpr DWORD SS_TYPEMASK = 0x1F;
constexpr DWORD ES_LEFT = 0x0;
constexpr DWORD ES_AUTOHSCROLL = 0x80;
constexpr DWORD CBS_DROPDOWN = 0x2;
constexpr DWORD CBS_AUTOHSCROLL = 0x40;
constexpr DWORD CBS_SORT = 0x100;
constexpr DWORD SBS_HORZ = 0x0;

// Message boxes.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONSTOP = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONASTERISK = 0x40;
// Icons need masking too: MB_ICONEXCLAMATION (0x30) holds the bits of both MB_ICONHAND (0x10) and
// MB_ICONQUESTION (0x20).
constexpr UINT MB_ICONMASK = 0xF0;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Show commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;

// Window positioning.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;

// System metrics.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXSIZE = 30;
constexpr int SM_CYSIZE = 31;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;

// Menus.
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
// Being 0, this cannot be tested as a bit; an item is addressed by command when MF_BYPOSITION is
// absent.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;

// Owner drawing.
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 0x1;
constexpr UINT ODA_SELECT = 0x2;
constexpr UINT ODA_FOCUS = 0x4;
constexpr UINT ODS_SELECTED = 0x1;
constexpr UINT ODS_DISABLED = 0x4;
constexpr UINT ODS_FOCUS = 0x10;

// GDI.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = 5;
// Stock pens, brushes and fonts share one run of numbers, so a single lookup serves them and its
// result is cast to the kind that the number implies.
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
// Shrinking with this mode drops rows and columns instead of merging them, so the remaining pixels
// keep their exact colours.
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD BI_RGB = 0;
constexpr DWORD CBM_INIT = 0x4;
constexpr int MM_TEXT = 1;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE SHIFTJIS_CHARSET = 128;
constexpr BYTE HANGUL_CHARSET = 129;
constexpr BYTE GB2312_CHARSET = 134;
constexpr BYTE CHINESEBIG5_CHARSET = 136;
constexpr BYTE GREEK_CHARSET = 161;
constexpr BYTE TURKISH_CHARSET = 162;
constexpr BYTE VIETNAMESE_CHARSET = 163;
constexpr BYTE HEBREW_CHARSET = 177;
constexpr BYTE ARABIC_CHARSET = 178;
constexpr BYTE BALTIC_CHARSET = 186;
constexpr BYTE RUSSIAN_CHARSET = 204;
constexpr BYTE THAI_CHARSET = 222;
constexpr BYTE EASTEUROPE_CHARSET = 238;
constexpr BYTE OEM_CHARSET = 255;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

// Device capabilities.
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int RASTERCAPS = 38;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int RC_BITBLT = 0x0001;
constexpr int RC_STRETCHBLT = 0x0800;
constexpr int RC_STRETCHDIB = 0x2000;

// Cursors and icons (resource numbers of the system's own).
inline const char* const IDC_ARROW = reinterpret_cast<const char*>(32512);
inline const char* const IDC_WAIT = reinterpret_cast<const char*>(32514);
inline const char* const IDI_APPLICATION = reinterpret_cast<const char*>(32512);
// Meant for 0 to 65535. A negative id is sign-extended to a huge pointer value and would then be
// taken for the address of a text.
inline const char* MAKEINTRESOURCE(int id) {
    return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(id));
}
// Tells numbers from addresses by the bits above the low 16: 32512 gives true, 65536 gives false.
// A null pointer also counts as a number. Such a value must not be dereferenced.
inline bool IS_INTRESOURCE(const char* name) {
    return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}

// Global memory.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
// GMEM_MOVEABLE | GMEM_ZEROINIT, 0x0002 + 0x0040.
constexpr UINT GHND = 0x0042;

// Files.
constexpr HFILE HFILE_ERROR = -1;

// Clipboard formats.
constexpr UINT CF_BITMAP = 2;

// Thread priorities.
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
