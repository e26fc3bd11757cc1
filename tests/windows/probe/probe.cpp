// windows-probe: what the tests of this folder ask Windows about the game under Wine, printed one
// item a line.
//   windows-probe window          the game's window: its frame, client area, the work area,
//                                 whether it has a caption, a system menu and a close box
//   windows-probe close           the Close of the window's menu, as the taskbar sends it
//   windows-probe start EXE ARG...  EXE started as the desktop starts it, with no console and no
//                                 standard handles; ends with its exit status
//   windows-probe box             the caption and text of the message box showing
//   windows-probe box-lines       that box's text control's width, then each line of its text
//                                 after the rows the control breaks it into and the column its
//                                 ink reaches, and a tab
//   windows-probe version EXE     the version resource, as Explorer's properties read it
//   windows-probe manifest EXE    the application manifest the system reads at start
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* windowClass = "DirectX App";

std::string narrow(const wchar_t* text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return std::string();
    std::string out(size_t(length - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
    return out;
}

void printRect(const char* name, const RECT& r) {
    std::printf("%s %ld %ld %ld %ld\n", name, long(r.left), long(r.top), long(r.right - r.left),
                long(r.bottom - r.top));
}

int showWindow() {
    HWND window = FindWindowA(windowClass, nullptr);
    if (!window) return 1;
    RECT frame{}, client{}, work{};
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    printRect("frame", frame);
    printRect("client", client);
    printRect("work", work);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    std::printf("caption %s\n", (style & WS_CAPTION) == WS_CAPTION ? "yes" : "no");
    // The menu of the window's icon, and its close box, which the window's class may take away
    // (another process cannot read the menu itself).
    const bool menu = (style & WS_SYSMENU) != 0;
    std::printf("system-menu %s\n", menu ? "yes" : "no");
    std::printf("close-box %s\n",
                menu && !(GetClassLongPtrW(window, GCL_STYLE) & CS_NOCLOSE) ? "yes" : "no");
    return 0;
}

int closeWindow() {
    HWND window = FindWindowA(windowClass, nullptr);
    return window && PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
}

int startProgram(int argc, wchar_t** argv) {
    std::wstring line;
    for (int i = 2; i < argc; ++i) {
        if (i > 2) line += L' ';
        line += L'"';
        line += argv[i];
        line += L'"';
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;  // all three null
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[2], line.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                        nullptr, &startup, &process))
        return 125;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 125;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(status);
}

// The first message box of any program: a dialog whose text is its static control 0xFFFF.
BOOL CALLBACK printBox(HWND window, LPARAM found) {
    wchar_t name[64], caption[256], text[4096];
    if (!GetClassNameW(window, name, 64) || std::wcscmp(name, L"#32770") != 0 ||
        !GetDlgItemTextW(window, 0xFFFF, text, 4096))
        return TRUE;
    GetWindowTextW(window, caption, 256);
    std::printf("%s\n%s\n", narrow(caption).c_str(), narrow(text).c_str());
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

int showBox() {
    bool found = false;
    EnumWindows(printBox, reinterpret_cast<LPARAM>(&found));
    return found ? 0 : 1;
}

BOOL CALLBACK findBox(HWND window, LPARAM found) {
    wchar_t name[64];
    if (!GetClassNameW(window, name, 64) || std::wcscmp(name, L"#32770") != 0 ||
        !GetDlgItem(window, 0xFFFF))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The rightmost column `line` reaches drawn in one row, antialiased edges included.
long inkRight(HDC screen, HFONT font, const std::wstring& line, long height) {
    constexpr long width = 4096;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, line.c_str(), -1, &all, DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX);
    GdiFlush();
    long right = -1;
    const auto* pixels = static_cast<const uint32_t*>(bits);
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x)
            if ((pixels[y * width + x] & 0xFFFFFF) != 0xFFFFFF) right = std::max(right, x);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return right;
}

// Every line of the box's text as its text control shows it, in the message font within the
// control's width: the rows the control breaks it into, and the column its ink reaches.
int showBoxLines() {
    HWND box = nullptr;
    EnumWindows(findBox, reinterpret_cast<LPARAM>(&box));
    if (!box) return 1;
    HWND text = GetDlgItem(box, 0xFFFF);
    std::wstring all(4096, L'\0');
    all.resize(size_t(GetWindowTextW(text, all.data(), int(all.size()))));
    RECT client{};
    GetClientRect(text, &client);
    // A message box sets its text in the desktop's message font.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HDC dc = GetDC(text);
    HGDIOBJ oldFont = SelectObject(dc, font);
    TEXTMETRICW row{};
    GetTextMetricsW(dc, &row);
    std::printf("width %ld\n", long(client.right - client.left));
    for (size_t start = 0; start <= all.size();) {
        size_t end = all.find(L'\n', start);
        if (end == std::wstring::npos) end = all.size();
        std::wstring line = all.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        RECT r{0, 0, client.right - client.left, 0};
        DrawTextW(dc, line.empty() ? L" " : line.c_str(), -1, &r,
                  DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_LEFT);
        std::printf("%ld %ld\t%s\n", long(r.bottom / row.tmHeight),
                    inkRight(dc, font, line, row.tmHeight * 2), narrow(line.c_str()).c_str());
        start = end + 1;
    }
    SelectObject(dc, oldFont);
    ReleaseDC(text, dc);
    DeleteObject(font);
    return 0;
}

int showVersion(const std::wstring& path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) return 1;
    std::vector<uint8_t> info(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, info.data())) return 1;
    void* value = nullptr;
    UINT length = 0;
    if (VerQueryValueW(info.data(), L"\\", &value, &length) && length >= sizeof(VS_FIXEDFILEINFO)) {
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        const DWORD numbers[][2] = {{fixed->dwFileVersionMS, fixed->dwFileVersionLS},
                                    {fixed->dwProductVersionMS, fixed->dwProductVersionLS}};
        const char* names[] = {"FileVersionNumber", "ProductVersionNumber"};
        for (int i = 0; i < 2; ++i)
            std::printf("%s %u.%u.%u.%u\n", names[i], unsigned(HIWORD(numbers[i][0])),
                        unsigned(LOWORD(numbers[i][0])), unsigned(HIWORD(numbers[i][1])),
                        unsigned(LOWORD(numbers[i][1])));
    }
    struct Translation {
        WORD language, codePage;
    };
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &value, &length) ||
        length < sizeof(Translation))
        return 1;
    const auto* translation = static_cast<const Translation*>(value);
    std::printf("Translation %04x %04x\n", translation->language, translation->codePage);
    const wchar_t* names[] = {L"CompanyName",     L"FileDescription", L"FileVersion",
                              L"InternalName",    L"LegalCopyright",  L"OriginalFilename",
                              L"ProductName",     L"ProductVersion"};
    for (const wchar_t* name : names) {
        wchar_t query[128];
        swprintf(query, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language,
                 translation->codePage, name);
        if (VerQueryValueW(info.data(), query, &value, &length) && length > 0)
            std::printf("%s %s\n", narrow(name).c_str(),
                        narrow(static_cast<const wchar_t*>(value)).c_str());
    }
    return 0;
}

int showManifest(const std::wstring& path) {
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) return 1;
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return 1;
    std::fwrite(bytes, 1, SizeofResource(module, resource), stdout);
    return 0;
}

}  // namespace

int main() {
    // The command line in the machine's wide characters, so any path reaches the probe whole.
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const std::wstring command = argv && argc > 1 ? argv[1] : L"";
    if (command == L"window" && argc == 2) return showWindow();
    if (command == L"close" && argc == 2) return closeWindow();
    if (command == L"start" && argc >= 3) return startProgram(argc, argv);
    if (command == L"box" && argc == 2) return showBox();
    if (command == L"box-lines" && argc == 2) return showBoxLines();
    if (command == L"version" && argc == 3) return showVersion(argv[2]);
    if (command == L"manifest" && argc == 3) return showManifest(argv[2]);
    std::fprintf(stderr, "usage: windows-probe window|close|start EXE ARG...|box|box-lines|"
                         "version EXE|manifest EXE\n");
    return 2;
}
