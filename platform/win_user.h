// Windows, messages, menus, dialogs, message boxes, cursors, metrics and the clipboard.
#pragma once

#include "gdi/win_types.h"

// Classes and windows.
BOOL RegisterClass(const WNDCLASS* windowClass);
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                    void* param);
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND window);
BOOL ShowWindow(HWND window, int showCommand);
BOOL UpdateWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL IsWindowVisible(HWND window);
BOOL IsIconic(HWND window);
BOOL IsWindowEnabled(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
HWND GetParent(HWND window);
HINSTANCE GetWindowInstance(HWND window);
int GetDlgCtrlID(HWND window);
int GetWindowText(HWND window, char* buffer, int size);

// Geometry. Client coordinates have their origin at the client area's top left; screen
// coordinates at the primary screen's. A window rectangle includes the frame.
BOOL GetClientRect(HWND window, RECT* rect);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL ScreenToClient(HWND window, POINT* point);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
HDWP BeginDeferWindowPos(int count);
HDWP DeferWindowPos(HDWP batch, HWND window, HWND insertAfter, int x, int y, int width, int height,
                    UINT flags);
BOOL EndDeferWindowPos(HDWP batch);

// Messages.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL GetMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessage(const MSG* message);

// Painting. InvalidateRect with a null rectangle invalidates the whole client area;
// WM_PAINT comes while the update region is not empty and the queue is idle.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// Menus.
HMENU LoadMenu(HINSTANCE instance, const char* name);
HMENU GetMenu(HWND window);
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);

// Dialogs. DialogBox returns the EndDialog result, or -1 when the dialog cannot be built.
int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure);
int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure,
                   LPARAM initParam);
BOOL EndDialog(HWND dialog, int result);
HWND GetDlgItem(HWND dialog, int id);
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
UINT IsDlgButtonChecked(HWND dialog, int id);
HWND SetFocus(HWND window);
HWND GetFocus();
int SetScrollPos(HWND window, int bar, int position, BOOL redraw);
int GetScrollPos(HWND window, int bar);
BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw);

// Message boxes return IDOK or IDCANCEL once answered.
int MessageBox(HWND owner, const char* text, const char* title, UINT flags);

// Cursors, icons, metrics.
HCURSOR LoadCursor(HINSTANCE instance, const char* name);
HICON LoadIcon(HINSTANCE instance, const char* name);
HCURSOR SetCursor(HCURSOR cursor);
BOOL GetCursorPos(POINT* point);
int GetSystemMetrics(int index);

// Clipboard.
BOOL OpenClipboard(HWND owner);
BOOL EmptyClipboard();
void* SetClipboardData(UINT format, void* data);
BOOL CloseClipboard();
