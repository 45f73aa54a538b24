/*
 * Keeps the rules of the seven value fields in one table, indexed by the value's row: control,
 * EmField, limit check, refusal code and warning. The refusal code is the index plus 1, because 0
 * means accepted and the editing loop subtracts 1 to find the refused field again.
 */
#include "catalogue/em_value_fields.h"

#include "ctf/number_text.h"

namespace {

// The limits are those of the graph dialogs; the warnings are this dialog's own.
constexpr std::array<FieldRule, CatalogueValueCount> kValueRules{{
    {FirstValueFieldId + EoRow, EmField::Eo, WithinVoltageLimit, 1,
     "Input a proper value!\n          (1<=Eo<=3500)"},
    {FirstValueFieldId + AlphaRow, EmField::Alpha, WithinAngleLimit, 2,
     "Input a proper value!\n       (0<=Alpha<=1570)"},
    {FirstValueFieldId + CsRow, EmField::Cs, AtLeastZero, 3,
     "Input a proper value!\n                (0<=Cs)"},
    {FirstValueFieldId + CcRow, EmField::Cc, AtLeastZero, 4,
     "Input a proper value!\n                (0<=Cc)"},
    {FirstValueFieldId + CurrentStabilityRow, EmField::DIOverI, AtLeastZero, 5,
     "Input a proper value!\n              (0<=dI/I)"},
    {FirstValueFieldId + VoltageStabilityRow, EmField::DVOverV, AtLeastZero, 6,
     "Input a proper value!\n              (0<=dV/V)"},
    {FirstValueFieldId + EnergySpreadRow, EmField::DE, AtLeastZero, 7,
     "Input a proper value!\n                (0<=dE)"},
}};

} // namespace

// The index must be from 0 to 6; at() throws std::out_of_range for any other.
const FieldRule& ValueFieldRule(int index) {
    return kValueRules.at(static_cast<std::size_t>(index));
}

// The value controls have consecutive ids: FirstValueFieldId + 6 gives 6, while FirstValueFieldId
// + 7 gives -1, which the parameter dialog takes as not a value field.
int ValueFieldIndex(int controlId) {
    const int index = controlId - FirstValueFieldId;
    return index >= 0 && index < CatalogueValueCount ? index : -1;
}

// The length is tested before the number is read, so an over-long text is refused even if its
// value is within the limits.
bool ValueFieldAccepts(int index, const std::string& text) {
    return text.size() <= EntryValueLimit &&
           RefusalCode(ValueFieldRule(index), ReadNumber(text)) == 0;
}

// The cast holds only while EmField numbers these seven values in the order of the rows.
const std::string& DefaultValueText(int index) {
    return EmDefaultText(static_cast<EmField>(index));
}
