#pragma once
#include <QCoroTask>
#include <QString>

class QWidget;

// "Delete address?" over `context`: true only when the student pressed "Delete".
QCoro::Task<bool> confirmDeleteAddress(QWidget* context);
// Deletes the address `addressId` on the server; "" when done, else the message to show
// (the server's, "Could not delete address." or "Network error while deleting address.").
QCoro::Task<QString> deleteAddressOnServer(QString addressId);
