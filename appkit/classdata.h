// The program-wide class data: the catalogue the editor works on, the record being edited and
// where CLASS.DAT was last looked for. One object, owned by main() and handed to the windows.
#pragma once

#include "classfile/catalogue.h"
#include "classfile/cclass.h"

#include <memory>
#include <string>

namespace zemrod {

struct ClassData : Catalogue {
    std::unique_ptr<nClass> WorkingClass;
    std::string ClassFilePath; // the stored directory text followed by "CLASS.DAT"

    // WorkingClass, created empty on first use.
    nClass& Working() {
        if (!WorkingClass)
            WorkingClass = std::make_unique<nClass>();
        return *WorkingClass;
    }
};

} // namespace zemrod
