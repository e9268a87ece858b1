#pragma once
// Headless controls that keep the event rules of the programs' home platform:
//  - a combo box raises its change event on every user edit and pick, never when the
//    program sets its text;
//  - a control that loses the focus to another control of its window raises its exit event,
//    changed or not; setting a text from the program raises nothing;
//  - a check box raises its click event on a user click and whenever the program changes
//    its state;
//  - a timer switched on while on, or off while off, changes nothing; a new interval restarts
//    a running timer's period, the same interval changes nothing;
//  - loading a picture that is missing or broken fails and keeps the old picture.
// User input reaches a control only through its user methods (the Qt view calls them, and
// tests call the same); each returns false when the brewer could not reach the control.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/picture.h"
#include "platform/time/scheduler.h"
#include "platform/ui/chart_model.h"

namespace qv::ui {

class Form;
class TabSheet;

using Color = std::uint32_t;  // 0xRRGGBB
namespace colors {
inline constexpr Color kBtnFace = 0xF0F0F0;
inline constexpr Color kInfoBk = 0xFFFFE1;  // the tooltip yellow
inline constexpr Color kWindow = 0xFFFFFF;
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kLime = 0x00FF00;
inline constexpr Color kRed = 0xFF0000;
inline constexpr Color kGreen = 0x008000;
inline constexpr Color kYellow = 0xFFFF00;
}  // namespace colors

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Bounds&) const = default;
};

struct Font {
    std::string name = "MS Sans Serif";
    int height = 11;  // pixels
    bool bold = true;
    Color color = colors::kBlack;
    bool operator==(const Font&) const = default;
};

enum class ControlKind {
    Label,
    Edit,
    ComboBox,
    CheckBox,
    Button,
    BitBtn,
    Panel,
    Image,
    Gauge,
    ProgressBar,
    TrackBar,
    GroupBox,
    PageControl,
    TabSheet,
    WebBrowser,
    Chart,
    StringGrid,
    DateTimePicker,
    Memo,
};

using Event = std::function<void()>;

class Control {
public:
    Control(Form& form, Control* parent, std::string name, ControlKind kind);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    ControlKind kind() const { return kind_; }
    Form& form() const { return form_; }
    Control* parent() const { return parent_; }

    const Bounds& bounds() const { return bounds_; }
    void setBounds(int left, int top, int width, int height);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    const std::vector<std::string>& hint() const { return hint_; }
    void setHint(std::vector<std::string> lines);
    const Font& font() const { return font_; }
    void setFont(Font font);
    Color color() const { return color_; }
    void setColor(Color color);

    // Whether the brewer can reach it now: shown and enabled, with every parent shown and
    // enabled and every tab on the way the active one.
    bool reachable() const;
    // Whether the control can hold the input focus at all.
    virtual bool focusable() const { return false; }
    bool userFocus();

    Event onExit;

protected:
    void changed();

private:
    Form& form_;
    Control* parent_;
    std::string name_;
    ControlKind kind_;
    Bounds bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    std::vector<std::string> hint_;
    Font font_;
    Color color_ = colors::kBtnFace;
};

class Label : public Control {
public:
    Label(Form& f, Control* parent, std::string name, std::string caption = {})
        : Control(f, parent, std::move(name), ControlKind::Label), caption_(std::move(caption)) {}
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);

private:
    std::string caption_;
};

class Edit : public Control {
public:
    Edit(Form& f, Control* parent, std::string name, std::string text = {})
        : Control(f, parent, std::move(name), ControlKind::Edit), text_(std::move(text)) {
        setColor(colors::kWindow);
    }
    const std::string& text() const { return text_; }
    void setText(std::string text);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool r);
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool t);
    bool focusable() const override { return true; }

    // The brewer puts the focus into the field and types the whole text.
    bool userType(std::string text);

private:
    std::string text_;
    bool readOnly_ = false;
    bool tabStop_ = true;
};

class ComboBox : public Control {
public:
    ComboBox(Form& f, Control* parent, std::string name, std::vector<std::string> items = {},
             std::string text = {})
        : Control(f, parent, std::move(name), ControlKind::ComboBox),
          items_(std::move(items)),
          text_(std::move(text)) {
        setColor(colors::kWindow);
    }
    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::vector<std::string>& items() const { return items_; }
    void setItems(std::vector<std::string> items);
    bool focusable() const override { return true; }

    // One edit of the text (one change event).
    bool userType(std::string text);
    // Keystroke by keystroke after emptying the field: one change event per key.
    bool userTypeKeys(const std::string& keys);
    bool userPick(std::size_t index);

    Event onChange;

private:
    bool userEdit(std::string text);
    std::vector<std::string> items_;
    std::string text_;
};

class CheckBox : public Control {
public:
    CheckBox(Form& f, Control* parent, std::string name, std::string caption = {},
             bool checked = false)
        : Control(f, parent, std::move(name), ControlKind::CheckBox),
          caption_(std::move(caption)),
          checked_(checked) {}
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    bool checked() const { return checked_; }
    // Raises the click event when the state changes; its errors reach the caller.
    void setChecked(bool checked);
    bool focusable() const override { return true; }
    bool userClick();

    Event onClick;

private:
    std::string caption_;
    bool checked_;
};

class Button : public Control {
public:
    Button(Form& f, Control* parent, std::string name, std::string caption = {},
           ControlKind kind = ControlKind::Button)
        : Control(f, parent, std::move(name), kind), caption_(std::move(caption)) {}
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    bool focusable() const override { return true; }
    bool userClick();

    Event onClick;

private:
    std::string caption_;
};

// A button with a picture; the glyph names a file below the install folder's Graphics.
class BitBtn : public Button {
public:
    BitBtn(Form& f, Control* parent, std::string name, std::string caption, std::string glyph)
        : Button(f, parent, std::move(name), std::move(caption), ControlKind::BitBtn),
          glyph_(std::move(glyph)) {}
    const std::string& glyph() const { return glyph_; }
    void setGlyph(std::string glyph) {
        if (glyph_ == glyph) return;
        glyph_ = std::move(glyph);
        changed();
    }

private:
    std::string glyph_;
};

class Panel : public Control {
public:
    enum class Alignment { Left, Center, Right };
    Panel(Form& f, Control* parent, std::string name, std::string caption = {})
        : Control(f, parent, std::move(name), ControlKind::Panel), caption_(std::move(caption)) {}
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);
    int innerBorder() const { return innerBorder_; }
    void setInnerBorder(int width);

private:
    std::string caption_;
    Alignment alignment_ = Alignment::Center;
    int innerBorder_ = 0;
};

class GroupBox : public Control {
public:
    GroupBox(Form& f, Control* parent, std::string name, std::string caption)
        : Control(f, parent, std::move(name), ControlKind::GroupBox),
          caption_(std::move(caption)) {}
    const std::string& caption() const { return caption_; }

private:
    std::string caption_;
};

class Image : public Control {
public:
    Image(Form& f, Control* parent, std::string name)
        : Control(f, parent, std::move(name), ControlKind::Image) {}
    const std::shared_ptr<const io::Picture>& picture() const { return picture_; }
    // Throws EInvalidGraphic when the file is missing or broken; the old picture stays.
    void loadFromFile(const std::string& path);
    bool stretch() const { return stretch_; }
    void setStretch(bool stretch);
    bool userDblClick();

    Event onDblClick;

private:
    std::shared_ptr<const io::Picture> picture_;
    bool stretch_ = false;
};

class Gauge : public Control {
public:
    Gauge(Form& f, Control* parent, std::string name, ControlKind kind = ControlKind::Gauge)
        : Control(f, parent, std::move(name), kind) {}
    int progress() const { return progress_; }
    // Kept within the limits.
    void setProgress(int p);
    int minValue() const { return minValue_; }
    int maxValue() const { return maxValue_; }
    // A new limit takes the progress with it when it would lie outside.
    void setMinValue(int v);
    void setMaxValue(int v);

private:
    int progress_ = 0;
    int minValue_ = 0;
    int maxValue_ = 100;
};

class TrackBar : public Control {
public:
    TrackBar(Form& f, Control* parent, std::string name, int min, int max, int position)
        : Control(f, parent, std::move(name), ControlKind::TrackBar),
          min_(min),
          max_(max),
          position_(position) {}
    int min() const { return min_; }
    int max() const { return max_; }
    int position() const { return position_; }
    // Raises the change event when the position changes.
    void setPosition(int p);
    // The distance of the ticks.
    int frequency() const { return frequency_; }
    void setFrequency(int f);
    bool vertical() const { return vertical_; }
    void setVertical(bool v);
    bool focusable() const override { return true; }
    bool userMove(int position);

    Event onChange;

private:
    int min_;
    int max_;
    int position_;
    int frequency_ = 1;
    bool vertical_ = false;
};

class PageControl : public Control {
public:
    PageControl(Form& f, Control* parent, std::string name)
        : Control(f, parent, std::move(name), ControlKind::PageControl) {}
    const std::vector<TabSheet*>& pages() const { return pages_; }
    TabSheet* activePage() const { return active_; }
    // From the program: no change event.
    void setActivePage(TabSheet* page);
    bool focusable() const override { return true; }
    bool userSelect(TabSheet& page);

    Event onChange;

private:
    friend class TabSheet;
    std::vector<TabSheet*> pages_;
    TabSheet* active_ = nullptr;
};

class TabSheet : public Control {
public:
    TabSheet(Form& f, PageControl& owner, std::string name, std::string caption);
    PageControl& pageControl() const { return owner_; }
    const std::string& caption() const { return caption_; }
    bool tabVisible() const { return tabVisible_; }
    void setTabVisible(bool v);

private:
    PageControl& owner_;
    std::string caption_;
    bool tabVisible_ = true;
};

class WebBrowser : public Control {
public:
    WebBrowser(Form& f, Control* parent, std::string name)
        : Control(f, parent, std::move(name), ControlKind::WebBrowser) {}
    const std::string& url() const { return url_; }
    void navigate(std::string url);

private:
    std::string url_;
};

// A chart: its model holds the series and axes; a new model is shown whole.
class Chart : public Control {
public:
    Chart(Form& f, Control* parent, std::string name, std::string title)
        : Control(f, parent, std::move(name), ControlKind::Chart), title_(std::move(title)) {}
    const std::string& title() const { return title_; }
    const ChartModel& model() const { return model_; }
    void setModel(ChartModel model) {
        model_ = std::move(model);
        ++revision_;
        changed();
    }
    // Counts the models set, so a view redraws only a new one.
    std::uint64_t revision() const { return revision_; }

private:
    std::string title_;
    ChartModel model_;
    std::uint64_t revision_ = 0;
};

// A grid of texts. Its cells outlive a smaller row or column count: a larger count shows
// again what was written there before, as the home platform's grid does.
class StringGrid : public Control {
public:
    StringGrid(Form& f, Control* parent, std::string name)
        : Control(f, parent, std::move(name), ControlKind::StringGrid) {}
    int rowCount() const { return rowCount_; }
    int colCount() const { return colCount_; }
    void setRowCount(int n);
    void setColCount(int n);
    // "" for a cell never written or outside the grid.
    const std::string& cell(int col, int row) const;
    // Sets both counts and writes each row's texts from column 0 on, cells not named keeping
    // their text; announced once.
    void writeRows(int rowCount, int colCount, std::vector<std::vector<std::string>> rows);

private:
    void store(int col, int row, std::string text);
    int rowCount_ = 5;  // the home platform's new grid: 5 × 5
    int colCount_ = 5;
    std::vector<std::vector<std::string>> cells_;  // [row][col]
};

class DateTimePicker : public Control {
public:
    DateTimePicker(Form& f, Control* parent, std::string name, bool timeKind)
        : Control(f, parent, std::move(name), ControlKind::DateTimePicker), timeKind_(timeKind) {}
    bool timeKind() const { return timeKind_; }
    // The picker holds a whole date and time; it shows and edits only its own part.
    const LocalDateTime& value() const { return value_; }
    void setValue(LocalDateTime v);
    // Replace only the date part, or only the time part, of the value.
    void setDate(const LocalDateTime& v);
    void setTime(const LocalDateTime& v);
    bool focusable() const override { return true; }
    bool userSet(LocalDateTime v);

    Event onChange;

private:
    bool timeKind_;
    LocalDateTime value_;
};

// A multi-line text the program writes line by line (a message list). Its change event is
// raised by every change of its lines, from the program too; with a line limit the oldest
// lines go first.
class Memo : public Control {
public:
    Memo(Form& f, Control* parent, std::string name)
        : Control(f, parent, std::move(name), ControlKind::Memo) {
        setColor(colors::kWindow);
    }
    const std::deque<std::string>& lines() const { return lines_; }
    std::size_t count() const { return lines_.size(); }
    // Index from the end: 0 is the last line. Empty when there is no such line.
    const std::string& fromEnd(std::size_t back) const;
    void addLine(std::string line);
    // Replaces a line counted from the end; nothing when there is no such line.
    void setFromEnd(std::size_t back, std::string line);
    // Adds the text to the end of the last line (to a first line when there is none).
    void appendToLast(std::string_view text);
    void clear();
    // 0: no limit.
    void setMaxLines(std::size_t max);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    bool verticalScrollBar() const { return verticalScrollBar_; }
    void setVerticalScrollBar(bool shown);
    // Counts every change; a view redraws only what changed since the number it showed.
    std::uint64_t revision() const { return revision_; }
    // Counts the lines that ever left the top (by the line limit or by clear), so that a view
    // holding a copy of the lines knows how many of its first ones are gone.
    std::uint64_t dropped() const { return dropped_; }

    Event onChange;

private:
    void linesChanged();
    std::deque<std::string> lines_;
    std::size_t maxLines_ = 0;
    bool readOnly_ = false;
    bool verticalScrollBar_ = false;
    std::uint64_t revision_ = 0;
    std::uint64_t dropped_ = 0;
};

// A window timer; its handler runs through the event dispatch of the form's application.
class Timer {
public:
    Timer(Form& form, std::string name, std::uint32_t interval, bool enabled);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& name() const { return name_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    std::uint32_t interval() const { return interval_; }
    void setInterval(std::uint32_t interval);
    // This timer is a tick that runs from the start-up and may share its wake-ups with the
    // other such ticks (Scheduler::letShareWakeUps).
    void shareWakeUps();

    Event onTimer;

private:
    void fire();
    Form& form_;
    std::string name_;
    std::uint32_t interval_;
    bool enabled_ = false;
    Scheduler::TimerId id_;
};

}  // namespace qv::ui
