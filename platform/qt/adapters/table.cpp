/*
 * Finds the adapter for a control kind. Each kind's file defines a function returning its one
 * shared adapter; these are declared here by hand and paired with their kinds in a table that
 * adapterFor searches. The view can thus treat all controls alike through the Adapter interface.
 */
#include <stdexcept>
#include <string>

#include "platform/qt/adapters/adapter.h"

namespace qv::qt {

// A new control kind is one new file, adapters/<kind>.cpp, holding an AdapterFor<Control,
// Widget> and the function that returns it, plus its line in each of the two lists below.
const Adapter& labelAdapter();
const Adapter& editAdapter();
const Adapter& comboBoxAdapter();
const Adapter& checkBoxAdapter();
const Adapter& buttonAdapter();
const Adapter& bitBtnAdapter();
const Adapter& panelAdapter();
const Adapter& imageAdapter();
const Adapter& gaugeAdapter();
const Adapter& progressBarAdapter();
const Adapter& trackBarAdapter();
const Adapter& groupBoxAdapter();
const Adapter& pageControlAdapter();
const Adapter& tabSheetAdapter();
const Adapter& webBrowserAdapter();
const Adapter& chartAdapter();
const Adapter& stringGridAdapter();
const Adapter& dateTimePickerAdapter();
const Adapter& memoAdapter();

// The returned reference stays valid until the program's static objects are destroyed, so callers
// neither own nor free it.
const Adapter& adapterFor(ui::ControlKind kind) {
    using K = ui::ControlKind;
    struct Row {
        K kind;
        // A function rather than the adapter itself, so the table can be constexpr and an adapter
        // is built only when its kind is first asked for.
        const Adapter& (*adapter)();
    };
    static constexpr Row kTable[] = {
        {K::Label, labelAdapter},
        {K::Edit, editAdapter},
        {K::ComboBox, comboBoxAdapter},
        {K::CheckBox, checkBoxAdapter},
        {K::Button, buttonAdapter},
        {K::BitBtn, bitBtnAdapter},
        {K::Panel, panelAdapter},
        {K::Image, imageAdapter},
        {K::Gauge, gaugeAdapter},
        {K::ProgressBar, progressBarAdapter},
        {K::TrackBar, trackBarAdapter},
        {K::GroupBox, groupBoxAdapter},
        {K::PageControl, pageControlAdapter},
        {K::TabSheet, tabSheetAdapter},
        {K::WebBrowser, webBrowserAdapter},
        {K::Chart, chartAdapter},
        {K::StringGrid, stringGridAdapter},
        {K::DateTimePicker, dateTimePickerAdapter},
        {K::Memo, memoAdapter},
    };
    // Rows are matched by kind, not by position, so their order need not follow the enum.
    for (const Row& row : kTable)
        if (row.kind == kind) return row.adapter();
    // A kind left out of the table still compiles and ends here when first looked up; the message
    // gives its enum number.
    throw std::logic_error("the view has no adapter for control kind " +
                           std::to_string(static_cast<int>(kind)));
}

}  // namespace qv::qt
