#pragma once
#include <QCoroTask>
#include <QWidget>

class QVBoxLayout;
class ModuleChoiceChip;
namespace sheet_parts { class CtaButton; }

// "Share <name>": a short code for the module in one of two modes ("Same questions" or "Same
// config (their Qs)"), which the student copies or hands to the share channel.
class ShareModuleSheet : public QWidget {
    Q_OBJECT
public:
    ShareModuleSheet(QString moduleId, QString moduleName, QWidget* parent = nullptr);
    static QCoro::Task<void> show(QWidget* context, QString moduleId, QString moduleName);

    QString shareType() const { return shareType_; }
    QString code() const { return code_; }
    void generate();
    void copyCode();
    void systemShare();

private:
    void redraw();
    QString moduleId_, moduleName_;
    QString shareType_ = QStringLiteral("exact_questions");
    QString code_;
    bool generating_ = false;
    QList<ModuleChoiceChip*> chips_;
    sheet_parts::CtaButton* generateButton_ = nullptr;
    QWidget* codeBox_ = nullptr;
};
