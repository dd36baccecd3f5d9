#pragma once

#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/events.h"
#include "platform/file_errors.h"
#include "platform/file_service.h"
#include "platform/instance.h"
#include "platform/messages.h"
#include "platform/pointer.h"
#include "platform/screens.h"
#include "platform/settings.h"
#include "platform/special_folders.h"
#include "platform/theme.h"
#include "platform/udisks.h"

namespace movra {

// Everything the program takes from the machine, gathered so that tests can swap it.
struct Platform {
    Drives& drives;
    FileSystem& files;
    Messages& messages;
    Clock& clock;
    Pointer& pointer;
    Events& events;
    Instance& instance;
    SpecialFolders& specialFolders;
    Theme& theme;
    Settings& settings;
    Udisks& udisks;
    Screens& screens;
};

} // namespace movra
