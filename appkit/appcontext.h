// What the windows share: the program-wide class data, the outside world, CLASS.DAT on disk and
// the dialogs.
#pragma once

#include "appkit/classdata.h"
#include "appkit/dialogs.h"
#include "host/files.h"
#include "store/classstore.h"
#include "store/environment.h"

namespace zemrod {

struct AppContext {
    ClassData& data;
    Environment& env;
    Dialogs& dialogs;
    FileLayer& files;
    ClassStore& store;
};

} // namespace zemrod
