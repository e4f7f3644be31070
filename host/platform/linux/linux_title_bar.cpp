/*
 * Tells an X11 window manager whether to draw a dark or light title bar by setting a property on
 * the window. The libxcb functions are resolved on first use and cached, then the property's name
 * and type are turned into atoms, and the value is written over Qt's own connection. On another
 * platform, or when a function or atom is unavailable, the window is left as it is.
 */
#include <QGuiApplication>
#include <QLibrary>
#include <QWidget>

#include "host/src/title_bar_theme.h"

namespace host {

namespace {

// The few libxcb calls needed, resolved at run time: the program does not link libxcb, and
// on Wayland or offscreen there is nothing to do.
struct Xcb {
    using InternAtom = unsigned (*)(void*, uint8_t, uint16_t, const char*);
    // Mirrors the layout of libxcb's own reply structure, through which the atom is read at byte
    // offset 8; reordering or resizing the fields would break that.
    struct AtomReply {
        uint8_t responseType, pad0;
        uint16_t sequence;
        uint32_t length, atom;
    };
    using InternAtomReply = AtomReply* (*)(void*, unsigned, void*);
    using ChangeProperty = unsigned (*)(void*, uint8_t, uint32_t, uint32_t, uint32_t, uint8_t, uint32_t, const void*);
    using Flush = int (*)(void*);

    InternAtom internAtom = nullptr;
    InternAtomReply internAtomReply = nullptr;
    ChangeProperty changeProperty = nullptr;
    Flush flush = nullptr;

    static const Xcb* get() {
        static Xcb xcb;
        static bool loaded = false;
        if (!loaded) {
            // Set before the lookup, so a failed attempt is not repeated. The pointers outlive
            // lib, because destroying a QLibrary does not unload the library.
            loaded = true;
            QLibrary lib(QStringLiteral("xcb"), 1);
            xcb.internAtom = reinterpret_cast<InternAtom>(lib.resolve("xcb_intern_atom"));
            xcb.internAtomReply = reinterpret_cast<InternAtomReply>(lib.resolve("xcb_intern_atom_reply"));
            xcb.changeProperty = reinterpret_cast<ChangeProperty>(lib.resolve("xcb_change_property"));
            xcb.flush = reinterpret_cast<Flush>(lib.resolve("xcb_flush"));
        }
        return xcb.internAtom && xcb.internAtomReply && xcb.changeProperty && xcb.flush ? &xcb : nullptr;
    }

    uint32_t atom(void* connection, const char* name) const {
        // The 0 lets the server create the atom if the name is new. Waiting for the reply costs a
        // round trip, and the reply is malloc memory the caller must free.
        AtomReply* reply = internAtomReply(connection, internAtom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
        const uint32_t value = reply ? reply->atom : 0;
        std::free(reply);
        return value;
    }
};

}  // namespace

// X11 window managers that draw GTK-style decorations (Mutter, KWin, …) read the window's
// _GTK_THEME_VARIANT to pick a dark or light title bar.
void applyPlatformTitleBar(QWidget* window, bool dark) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    const Xcb* xcb = Xcb::get();
    if (!x11 || !xcb) return;
    void* connection = x11->connection();
    const uint32_t property = xcb->atom(connection, "_GTK_THEME_VARIANT");
    const uint32_t type = xcb->atom(connection, "UTF8_STRING");
    if (!property || !type) return;
    const QByteArray variant = dark ? QByteArrayLiteral("dark") : QByteArrayLiteral("light");
    constexpr uint8_t kReplace = 0;
    // The 8 is the number of bits per element, so the length counts bytes: 4 for "dark", 5 for
    // "light".
    xcb->changeProperty(connection, kReplace, uint32_t(window->winId()), property, type, 8, uint32_t(variant.size()),
                        variant.constData());
    // Requests wait in the connection's buffer; flushing sends this one now.
    xcb->flush(connection);
}

}  // namespace host
