#pragma once
// Pictures of a form as the brewer sees it, for checking a layout by eye. To picture another
// tab, switch it first with FormView::showPage (a program action: no event).
#include <string>

#include "platform/qt/form_view.h"

namespace qv::qt {

struct RenderOptions {
    // Draws a plain title bar with the form's caption above the client area.
    bool caption = false;
};

// Lets pending events run (layouts, repaints), grabs the window's client area and saves it
// as PNG. Works whether the window is shown or not. False when the file was not written.
bool renderToPng(FormView& view, const std::string& path, RenderOptions options = {});

}  // namespace qv::qt
