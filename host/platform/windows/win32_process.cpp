
#include <cstdio>
#include <io.h>
#include <iostream>

#include "host/platform/windows/win32_host.h"

#include <objbase.h>

namespace host::win32 {

void AttachDebugConsole() {
    if (!AllocConsole()) return;
    if (!std::freopen("CONOUT$", "w", stdout)) _dup2(_fileno(stdout), 1);
    if (!std::freopen("CONOUT$", "w", stderr)) _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
}

void AttachConsoleIfAny() {
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        // Started from a console: write there.
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
        std::ios::sync_with_stdio();
        return;
    }
    if (IsDebuggerPresent()) AttachDebugConsole();
}

bool InitializeComSta() { return SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)); }

void UninitializeCom() { CoUninitialize(); }

}  // namespace host::win32
