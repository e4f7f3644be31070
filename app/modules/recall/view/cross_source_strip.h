#pragma once
#include <QPointer>
#include <QWidget>

class VozazaService;
class QVBoxLayout;

// "Also lives in": where else the item's content is found, one chip per group in the order sent.
// Loads once when it starts; shows nothing when the links cannot be loaded or hold no group.
class CrossSourceStrip : public QWidget {
    Q_OBJECT
public:
    CrossSourceStrip(QString itemId, VozazaService* service, QWidget* parent = nullptr);

private:
    void load();
    QString itemId_;
    QPointer<VozazaService> service_;
    QVBoxLayout* column_;
};
