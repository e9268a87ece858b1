/*
 * Keeps the state of the controls and turns changes and user input into notifications and events.
 * A setter stores its value and reports through changed() to the form; those that compare first
 * stay silent when nothing differs. User methods check that the control can be reached, as a rule
 * by taking the focus, then use the setters and run handlers through Application::dispatch, so a
 * failing handler ends in the error box and the method still returns true. CheckBox::setChecked,
 * TrackBar::setPosition and the line changes of Memo raise their events directly, so there an
 * error reaches the calling program code.
 */
#include "platform/ui/controls.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/ui/form.h"

namespace qv::ui {

Control::Control(Form& form, Control* parent, std::string name, ControlKind kind)
    : form_(form), parent_(parent), name_(std::move(name)), kind_(kind) {
    // Runs while only the Control part exists: a virtual call on the pointer at this point would
    // reach Control's own version, not the derived one. The form must outlive the control, since
    // the destructor calls it again.
    form_.add(this);
}

Control::~Control() {
    form_.remove(this);
}

void Control::changed() {
    form_.notifyChanged(*this);
}

void Control::setBounds(int left, int top, int width, int height) {
    const Bounds bounds{left, top, width, height};
    if (bounds_ == bounds) return;
    bounds_ = bounds;
    changed();
}

void Control::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    changed();
}

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    changed();
}

void Control::setHint(std::vector<std::string> lines) {
    if (hint_ == lines) return;
    hint_ = std::move(lines);
    changed();
}

void Control::setFont(Font font) {
    if (font_ == font) return;
    font_ = std::move(font);
    changed();
}

void Control::setColor(Color color) {
    if (color_ == color) return;
    color_ = color;
    changed();
}

// Walks from the control itself up through its parents and asks the form last. A tab sheet on the
// way must also have its tab shown and be the active page, so an edit on a background tab is out
// of reach although its own flags are all on.
bool Control::reachable() const {
    for (const Control* c = this; c; c = c->parent_) {
        if (!c->visible_ || !c->enabled_) return false;
        if (c->kind_ == ControlKind::TabSheet) {
            const auto* sheet = static_cast<const TabSheet*>(c);
            if (!sheet->tabVisible() || sheet->pageControl().activePage() != sheet) return false;
        }
    }
    return form_.visible() && form_.enabled();
}

bool Control::userFocus() {
    if (!reachable() || !focusable()) return false;
    form_.moveFocus(this);
    return true;
}

void Label::setCaption(std::string caption) {
    if (caption_ == caption) return;
    caption_ = std::move(caption);
    changed();
}

void Edit::setText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    changed();
}

void Edit::setReadOnly(bool r) {
    if (readOnly_ == r) return;
    readOnly_ = r;
    changed();
}

void Edit::setTabStop(bool t) {
    if (tabStop_ == t) return;
    tabStop_ = t;
    changed();
}

bool Edit::userType(std::string text) {
    // The focus moves before the read-only test, so a read-only field still takes the focus
    // although the call returns false.
    if (!userFocus() || readOnly_) return false;
    setText(std::move(text));
    return true;
}

void ComboBox::setText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    changed();
}

void ComboBox::setItems(std::vector<std::string> items) {
    if (items_ == items) return;
    items_ = std::move(items);
    changed();
}

bool ComboBox::userEdit(std::string text) {
    setText(std::move(text));
    // Raised even when the text is the same as before and setText did nothing, because the event
    // stands for the edit and not for a difference.
    if (onChange) form().app().dispatch(onChange);
    return true;
}

bool ComboBox::userType(std::string text) {
    if (!userFocus()) return false;
    return userEdit(std::move(text));
}

bool ComboBox::userTypeKeys(const std::string& keys) {
    if (!userFocus()) return false;
    std::string typed;
    // Emptying the field is an edit with its own event. Typing "34" over "12" gives the texts "",
    // "3" and "34" and three events; in an empty field it gives two.
    if (!text_.empty()) userEdit(typed);
    for (const char k : keys) {
        // The keys gather in a string of their own, so a handler that rewrites the text does not
        // alter what the next key produces.
        typed += k;
        userEdit(typed);
    }
    return true;
}

bool ComboBox::userPick(std::size_t index) {
    if (index >= items_.size() || !userFocus()) return false;
    return userEdit(items_[index]);
}

void CheckBox::setCaption(std::string caption) {
    if (caption_ == caption) return;
    caption_ = std::move(caption);
    changed();
}

void CheckBox::setChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    changed();
    // Comes after the new state is stored, so the handler reads it, and a handler that sets the
    // same state again ends at the comparison above.
    if (onClick) onClick();
}

bool CheckBox::userClick() {
    if (!userFocus()) return false;
    // The whole setter runs inside dispatch because it raises the click event itself; raising it
    // here as well would run the handler twice.
    form().app().dispatch([this] { setChecked(!checked_); });
    return true;
}

void Button::setCaption(std::string caption) {
    if (caption_ == caption) return;
    caption_ = std::move(caption);
    changed();
}

bool Button::userClick() {
    if (!userFocus()) return false;
    if (onClick) form().app().dispatch(onClick);
    return true;
}

void Panel::setCaption(std::string caption) {
    if (caption_ == caption) return;
    caption_ = std::move(caption);
    changed();
}

void Panel::setAlignment(Alignment alignment) {
    if (alignment_ == alignment) return;
    alignment_ = alignment;
    changed();
}

void Panel::setInnerBorder(int width) {
    if (innerBorder_ == width) return;
    innerBorder_ = width;
    changed();
}

void Image::loadFromFile(const std::string& path) {
    // Loading comes before any member changes, so an exception leaves the control as it was and
    // announces nothing.
    auto picture = form().app().pictures().load(path);
    if (picture == picture_) return;  // the same decoded picture: nothing to redraw
    picture_ = std::move(picture);
    changed();
}

void Image::setStretch(bool stretch) {
    if (stretch_ == stretch) return;
    stretch_ = stretch;
    changed();
}

bool Image::userDblClick() {
    // An image cannot hold the focus, so userFocus would refuse every double click; only
    // reachability is tested and the focus stays where it is.
    if (!reachable()) return false;
    if (onDblClick) form().app().dispatch(onDblClick);
    return true;
}

void Gauge::setProgress(int p) {
    // std::clamp needs a lower bound not above the upper one, and the limits can cross while they
    // are set one after the other. With a minimum of 150 and a maximum still at 100 the upper
    // bound becomes 150, and so does the progress.
    p = std::clamp(p, minValue_, std::max(minValue_, maxValue_));
    if (progress_ == p) return;
    progress_ = p;
    changed();
}

void Gauge::setMinValue(int v) {
    if (minValue_ == v) return;
    minValue_ = v;
    progress_ = std::clamp(progress_, minValue_, std::max(minValue_, maxValue_));
    changed();
}

void Gauge::setMaxValue(int v) {
    if (maxValue_ == v) return;
    maxValue_ = v;
    // A progress of 80 under a new maximum of 50 becomes 50; raising the maximum again does not
    // bring the 80 back.
    progress_ = std::clamp(progress_, minValue_, std::max(minValue_, maxValue_));
    changed();
}

void TrackBar::setPosition(int p) {
    // The constructor's caller must pass min_ not above max_, as std::clamp requires. In a range
    // of 0 to 10 a request for 15 stores 10, and a second one raises no event.
    p = std::clamp(p, min_, max_);
    if (position_ == p) return;
    position_ = p;
    changed();
    if (onChange) onChange();
}

void TrackBar::setFrequency(int f) {
    if (frequency_ == f) return;
    frequency_ = f;
    changed();
}

void TrackBar::setVertical(bool v) {
    if (vertical_ == v) return;
    vertical_ = v;
    changed();
}

bool TrackBar::userMove(int position) {
    if (!userFocus()) return false;
    form().app().dispatch([this, position] { setPosition(position); });
    return true;
}

void PageControl::setActivePage(TabSheet* page) {
    if (active_ == page) return;
    active_ = page;
    changed();
}

bool PageControl::userSelect(TabSheet& page) {
    if (!page.tabVisible() || !userFocus()) return false;
    // Choosing the page that is already active counts as reached, but raises no event.
    if (active_ == &page) return true;
    setActivePage(&page);
    if (onChange) form().app().dispatch(onChange);
    return true;
}

TabSheet::TabSheet(Form& f, PageControl& owner, std::string name, std::string caption)
    : Control(f, &owner, std::move(name), ControlKind::TabSheet),
      owner_(owner),
      caption_(std::move(caption)) {
    owner_.pages_.push_back(this);
    // The first sheet becomes the active one, so its controls can be reached without a call to
    // setActivePage.
    if (!owner_.active_) owner_.active_ = this;
}

void TabSheet::setTabVisible(bool v) {
    if (tabVisible_ == v) return;
    tabVisible_ = v;
    // The search starts at the first page, and this sheet is passed over because its flag is
    // already off. If no tab is left visible, active_ keeps pointing here and reachable() refuses
    // the sheet's controls. The page control's onChange is not raised.
    if (!v && owner_.active_ == this) {
        // The platform moves to the next visible tab when the active one is hidden.
        for (TabSheet* p : owner_.pages_)
            if (p->tabVisible_) {
                owner_.active_ = p;
                break;
            }
        owner_.changed();
    }
    changed();
}

void WebBrowser::navigate(std::string url) {
    // Stored without a comparison, so navigating to the same address again is announced too.
    url_ = std::move(url);
    changed();
}

void StringGrid::setRowCount(int n) {
    n = std::max(n, 1);
    if (rowCount_ == n) return;
    rowCount_ = n;
    changed();
}

void StringGrid::setColCount(int n) {
    n = std::max(n, 1);
    if (colCount_ == n) return;
    colCount_ = n;
    changed();
}

const std::string& StringGrid::cell(int col, int row) const {
    static const std::string kEmpty;
    // Rows are stored only as far as they were written and may differ in length, so both indices
    // are checked against the storage. The empty text is static because a reference to it is
    // returned.
    if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= cells_.size()) return kEmpty;
    const auto& r = cells_[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(col) < r.size() ? r[static_cast<std::size_t>(col)] : kEmpty;
}

void StringGrid::store(int col, int row, std::string text) {
    if (row < 0 || col < 0) return;
    if (cells_.size() <= static_cast<std::size_t>(row))
        cells_.resize(static_cast<std::size_t>(row) + 1);
    auto& r = cells_[static_cast<std::size_t>(row)];
    if (r.size() <= static_cast<std::size_t>(col)) r.resize(static_cast<std::size_t>(col) + 1);
    r[static_cast<std::size_t>(col)] = std::move(text);
}

void StringGrid::writeRows(int rowCount, int colCount, std::vector<std::vector<std::string>> rows) {
    rowCount_ = std::max(rowCount, 1);
    colCount_ = std::max(colCount, 1);
    // Storage only grows here. A row holding "a", "b", "c" that is given just "x" becomes "x",
    // "b", "c".
    if (cells_.size() < rows.size()) cells_.resize(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        auto& dst = cells_[r];
        auto& src = rows[r];
        if (dst.size() < src.size()) dst.resize(src.size());
        for (std::size_t c = 0; c < src.size(); ++c) dst[c] = std::move(src[c]);
    }
    changed();
}

void DateTimePicker::setValue(LocalDateTime v) {
    value_ = v;
    changed();
}

void DateTimePicker::setDate(const LocalDateTime& v) {
    // Starts from the current value so that the time of day survives: 14:30 on 5 March, given 7
    // April, becomes 14:30 on 7 April.
    LocalDateTime whole = value_;
    whole.year = v.year;
    whole.month = v.month;
    whole.day = v.day;
    setValue(whole);
}

void DateTimePicker::setTime(const LocalDateTime& v) {
    LocalDateTime whole = value_;
    whole.hour = v.hour;
    whole.minute = v.minute;
    whole.second = v.second;
    whole.millisecond = v.millisecond;
    setValue(whole);
}

bool DateTimePicker::userSet(LocalDateTime v) {
    if (!userFocus()) return false;
    setValue(v);
    if (onChange) form().app().dispatch(onChange);
    return true;
}

Timer::Timer(Form& form, std::string name, std::uint32_t interval, bool enabled)
    : form_(form),
      name_(std::move(name)),
      interval_(interval),
      id_(form.app().scheduler().createTimer([this] { fire(); })) {
    // enabled_ is still false here, so passing true gets past the comparison in setEnabled and
    // starts the timer, while passing false has nothing to do.
    setEnabled(enabled);
}

Timer::~Timer() {
    // The scheduler's callback holds this pointer, so it must be gone before the object is.
    form_.app().scheduler().destroyTimer(id_);
}

void Timer::fire() {
    if (onTimer) form_.app().dispatch(onTimer);
}

void Timer::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // An interval of 0 means that the timer never fires, even when enabled. It must be caught
    // here, because TimerQueue::start would turn it into 1 ms. A later setInterval with another
    // value starts the timer.
    if (enabled_ && interval_ > 0)
        form_.app().scheduler().startTimer(id_, interval_);
    else
        form_.app().scheduler().stopTimer(id_);
}

void Timer::shareWakeUps() {
    form_.app().scheduler().letShareWakeUps(id_);
}

void Timer::setInterval(std::uint32_t interval) {
    if (interval_ == interval) return;
    interval_ = interval;
    if (!enabled_) return;
    if (interval_ > 0)
        form_.app().scheduler().startTimer(id_, interval_);
    else
        form_.app().scheduler().stopTimer(id_);
}

const std::string& Memo::fromEnd(std::size_t back) const {
    static const std::string kNone;
    // Of three lines, 0 gives index 2 and 2 gives index 0; for 3 the subtraction would wrap
    // around, which the test before it prevents.
    return back < lines_.size() ? lines_[lines_.size() - 1 - back] : kNone;
}

void Memo::addLine(std::string line) {
    lines_.push_back(std::move(line));
    linesChanged();
}

void Memo::setFromEnd(std::size_t back, std::string line) {
    if (back >= lines_.size()) return;
    lines_[lines_.size() - 1 - back] = std::move(line);
    linesChanged();
}

void Memo::appendToLast(std::string_view text) {
    if (lines_.empty()) lines_.emplace_back();
    lines_.back() += text;
    linesChanged();
}

void Memo::clear() {
    // Counted before the lines go, since the size is 0 afterwards.
    dropped_ += lines_.size();
    lines_.clear();
    linesChanged();
}

void Memo::setMaxLines(std::size_t max) {
    maxLines_ = max;
    // Trims at once: five lines under a new limit of 3 lose the two oldest, and dropped_ grows by
    // 2.
    linesChanged();
}

void Memo::setReadOnly(bool readOnly) {
    if (readOnly_ == readOnly) return;
    readOnly_ = readOnly;
    changed();
}

void Memo::setVerticalScrollBar(bool shown) {
    if (verticalScrollBar_ == shown) return;
    verticalScrollBar_ = shown;
    changed();
}

// Trims first, then counts the revision, tells the form and raises the event last, so that
// listeners find the final lines and matching counters. A handler that writes to the same memo
// enters this method again and has to end that chain itself.
void Memo::linesChanged() {
    while (maxLines_ > 0 && lines_.size() > maxLines_) {
        lines_.pop_front();
        ++dropped_;
    }
    ++revision_;
    changed();
    if (onChange) onChange();
}

}  // namespace qv::ui
