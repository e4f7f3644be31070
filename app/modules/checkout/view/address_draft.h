#pragma once
#include <QObject>

#include "app/modules/checkout/store/address_form_rules.h"

// What was typed into the add-address sheet of one screen and not saved yet. The sheet opens on it
// again, so a sheet closed by Escape, its close button or a click beside it loses nothing of a
// half-filled form; a saved address empties it. It lives as long as the screen that opens the sheet.
class AddressDraft : public QObject {
    Q_OBJECT
public:
    explicit AddressDraft(QObject* owner) : QObject(owner) {}
    // The draft kept under `owner`, made on first use.
    static AddressDraft* of(QObject* owner);

    AddressFormInitial texts;  // the form's texts as last typed
};
