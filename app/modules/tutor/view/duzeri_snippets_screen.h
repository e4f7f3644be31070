#pragma once
#include <QPointer>
#include <QWidget>

class DuzeriStore;
class QVBoxLayout;

// The replies the student saved, newest first.
class DuzeriSnippetsScreen : public QWidget {
    Q_OBJECT
public:
    // The list's widest (centred on a wider window).
    static constexpr int kMaxListWidth = 820;
    explicit DuzeriSnippetsScreen(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    QPointer<DuzeriStore> store_;
    bool started_ = false;
    QVBoxLayout* list_ = nullptr;
};
