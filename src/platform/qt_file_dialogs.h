#pragma once

#include "platform/file_dialogs.h"

class QWidget;

namespace movra {

// The native dialogs of Qt's platform integration, over the given window.
class QtFileDialogs final : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* owner)
        : owner_(owner) {}

    QString chooseFolder(const QString& title) override;
    std::optional<FrameSaveChoice> chooseFrameFile(const QString& title,
                                                   const QString& suggestedName) override;
    void openFolder(const QString& path) override;

private:
    QWidget* owner_;
};

} // namespace movra
