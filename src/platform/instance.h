#pragma once

#include <QString>
#include <functional>

namespace movra {

// One copy of the program per user. A later start hands the folder it was given to the copy
// that runs, which shows it; the later copy then ends.
class Instance {
public:
    // Told each folder a later start hands over ("" when it was started without one).
    using FolderListener = std::function<void(const QString& folder)>;

    virtual ~Instance() = default;
    // True when another copy of the program is running already.
    virtual bool anotherRunning() = 0;
    // Gives folder ("" for none) to the copy that runs. True when that copy took it; false when
    // it cannot be reached (it hangs, or it is an older program that does not listen).
    virtual bool handOver(const QString& folder) = 0;
    // This copy, the one that runs, takes the folders of later starts from now on and tells them
    // to listener; an empty listener stops taking them.
    virtual void listen(FolderListener listener) = 0;
};

} // namespace movra
