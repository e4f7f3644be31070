#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace storage_services_testing {

// Collects the debug lines that start with one prefix while alive (one capture at a time).
class LogCapture {
public:
    explicit LogCapture(QString prefix) {
        prefix_ = std::move(prefix);
        lines_.clear();
        previous_ = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const { return lines_; }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message) {
        if (message.startsWith(prefix_)) lines_ << message;
    }
    static inline QString prefix_;
    static inline QStringList lines_;
    QtMessageHandler previous_;
};

}  // namespace storage_services_testing
