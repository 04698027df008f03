// A window holding one 2 x 3 cell view, for the cell view tests of both layers.
#pragma once

#include "platform/forms/cell_view.h"
#include "platform/forms/forms.h"

namespace tavolex::forms::testing {

class CellForm : public Form {
public:
    CellForm() : Form("CellForm", "Cells") {}
    CellView T_Cells{*this, "T_Cells", 2, 3};
};

}  // namespace tavolex::forms::testing
