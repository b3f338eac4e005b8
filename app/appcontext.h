// What the windows share: the program-wide class data, the outside world and the dialogs.
#pragma once

#include "app/dialogs.h"
#include "classfile/catalogue.h"
#include "classfile/environment.h"
#include "classfile/filelayer.h"

namespace zemrod {

struct AppContext {
    ClassData& data;
    Environment& env;
    Dialogs& dialogs;
    FileLayer& files;
};

} // namespace zemrod
