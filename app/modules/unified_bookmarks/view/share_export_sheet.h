#pragma once
#include <QWidget>
#include <functional>

// The hub's "Share / Export" sheet: copy a text summary, generate the AI revision sheet, or
// open the clean-up. Each entry closes the sheet and then runs its action.
class ShareExportSheet : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> shareList;
        std::function<void()> revisionSheet;
        std::function<void()> cleanup;
    };
    explicit ShareExportSheet(Actions actions, QWidget* parent = nullptr);
};
