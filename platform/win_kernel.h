// Files, movable memory, processes, the code page, thread priority, sleep, the Windows
// directory and initialisation files.
#pragma once

#include <cstddef>

#include "gdi/win_types.h"

// Movable global memory. GlobalLock returns a stable address until GlobalUnlock.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block); // null on success
std::size_t GlobalSize(HGLOBAL block);

// Unbuffered files. _lcreat creates or truncates; _hwrite returns the bytes written, fewer
// than asked (or -1) when the write fails.
HFILE _lcreat(const char* path, int attribute);
long _hwrite(HFILE file, const char* data, long count);
HFILE _lclose(HFILE file);

// Processes. Both start calls look for a bare program name in the current directory, then
// in the folder of the running program, then along PATH; a name with a folder is taken as
// given, and a trailing ".exe" names the executable without it.
constexpr DWORD STARTF_USESHOWWINDOW = 0x00000001;
struct STARTUPINFO {
    DWORD cb = sizeof(STARTUPINFO);
    DWORD dwFlags = 0;
    WORD wShowWindow = 0;
};
struct PROCESS_INFORMATION {
    HANDLE hProcess = nullptr;
    HANDLE hThread = nullptr;
    DWORD dwProcessId = 0;
    DWORD dwThreadId = 0;
};
BOOL CreateProcess(const char* applicationName, char* commandLine, void* processAttributes,
                   void* threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                   void* environment, const char* currentDirectory, STARTUPINFO* startup,
                   PROCESS_INFORMATION* process);
// The older start call; a result above 31 means it started.
UINT WinExec(const char* commandLine, UINT showCommand);

// The ANSI code page of the user's locale: 932 for Japanese, otherwise 1252.
UINT GetACP();

HANDLE GetCurrentThread();
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);
void Sleep(DWORD milliseconds);

// $WINDIR, or the default documented in README. Returns its length; when it does not fit
// the buffer, writes nothing and returns the size needed.
UINT GetWindowsDirectory(char* buffer, UINT size);
// Section, key and the names of the file and its folders are matched without regard to
// case; section and key must both be given; a file name without a folder lies in the
// Windows directory, and '\\' separates folders as '/' does.
DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultText,
                              char* buffer, DWORD size, const char* fileName);
