/*
 * Plays sequences of failures and vanished causes through ErrorPolicy and checks when the user is
 * told and when the policy stays quiet. A sequence is a list of steps that run works through; a
 * failing step passes a callback in place of the box, and run calls itself from there for the
 * steps that happen while the box is up. The policy remembers what it has told, so step order
 * matters and the table test gives each case a new one. Separate tests cover a box that throws,
 * the standard error box and the names kindOf gives.
 */
#include "platform/ui/error_policy.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/io/picture.h"
#include "platform/testing/scripted_dialogs.h"
#include "platform/testing/virtual_scheduler.h"
#include "platform/ui/application.h"

namespace qv::ui {
namespace {

using Repeat = ErrorPolicy::Repeat;

// Present because Application's constructor takes a loader; no test here loads a picture.
class NoPictures : public io::PictureLoader {
public:
    std::shared_ptr<const io::Picture> load(const std::string& path) override {
        throw EInvalidGraphic(path);
    }
};

class ErrorPolicyTest : public ::testing::Test {
protected:
    // One step of a handler's life: a failure (told or not), a cause gone, or a failure whose
    // box stays up while the steps under it run, as the timers fire under a modal box.
    struct Step {
        // Gone clears a kind without naming an instance, GoneInstance one instance of it, and
        // GoneAll the kinds that begin with the text in kind.
        enum { Fail, Gone, GoneInstance, GoneAll } what;
        std::string kind;
        Repeat repeat = Repeat::WhenCauseReturns;
        bool expectTold = false;
        std::string instance;
        // Played from the box callback, so they run only if this failure opens a box. A vector
        // member of the still incomplete Step is allowed since C++17.
        std::vector<Step> underBox;
    };

    void run(const std::vector<Step>& steps, const std::string& where) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            SCOPED_TRACE(where + " step " + std::to_string(i) + " " + s.kind);
            switch (s.what) {
                case Step::Fail: {
                    // The callback runs inside failed, so the nested steps are finished before
                    // told is known and checked. A nested failure therefore reports its mismatch
                    // ahead of the step that encloses it.
                    const bool told = policy->failed(
                        s.kind, s.repeat, [&] { run(s.underBox, where + "/" + s.kind); },
                        s.instance);
                    EXPECT_EQ(told, s.expectTold);
                    break;
                }
                case Step::Gone:
                    policy->gone(s.kind);
                    break;
                case Step::GoneInstance:
                    policy->gone(s.kind, s.instance);
                    break;
                case Step::GoneAll:
                    policy->goneAll(s.kind);
                    break;
            }
        }
    }

    // The parameters are ordered for short calls in the table, not as in Step: told comes before
    // repeat, and underBox before instance.
    static Step fail(std::string kind, bool told, Repeat repeat = Repeat::WhenCauseReturns,
                     std::vector<Step> underBox = {}, std::string instance = {}) {
        return {Step::Fail, std::move(kind),     repeat,
                told,       std::move(instance), std::move(underBox)};
    }
    // An empty instance selects Gone, so GoneInstance is used only with a named one.
    static Step gone(std::string kind, std::string instance = {}) {
        return {instance.empty() ? Step::Gone : Step::GoneInstance,
                std::move(kind),
                Repeat::WhenCauseReturns,
                false,
                std::move(instance),
                {}};
    }
    static Step goneAll(std::string prefix) {
        return {Step::GoneAll, std::move(prefix), Repeat::WhenCauseReturns, false, {}, {}};
    }

    testing::VirtualScheduler clock;
    testing::ScriptedDialogs dialogs;
    NoPictures pictures;
    Application app{clock, dialogs, pictures};
    // Held by pointer so that a test can swap in a new policy with nothing remembered.
    std::unique_ptr<ErrorPolicy> policy = std::make_unique<ErrorPolicy>(app);
};

TEST_F(ErrorPolicyTest, TellsOncePerKindOfCause) {
    constexpr auto closed = Repeat::WhenBoxClosed;
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Instances share one telling per kind. In the "pic" case "a" is told and "b" is quiet; "a"
    // goes but "b" still fails, so "c" is quiet too; once "b" and "c" are gone, "d" is told.
    const std::vector<Case> cases = {
        {"a lasting cause is told once, and again after it was gone",
         {fail("conv", true), fail("conv", false), fail("conv", false), gone("conv"),
          fail("conv", true), fail("conv", false)}},
        {"a lasting cause is quiet under its own box and after it",
         {fail("conv", true, Repeat::WhenCauseReturns, {fail("conv", false), fail("conv", false)}),
          fail("conv", false)}},
        {"a cause gone and back while its box is up counts as told",
         {fail("conv", true, Repeat::WhenCauseReturns, {gone("conv"), fail("conv", false)}),
          fail("conv", false), gone("conv"), fail("conv", true)}},
        {"a retry is quiet while its box is up and told after each answer",
         {fail("batch", true, closed, {fail("batch", false, closed), fail("batch", false, closed)}),
          fail("batch", true, closed), fail("batch", true, closed)}},
        {"another kind opens its own box under the first one",
         {fail("conv", true, Repeat::WhenCauseReturns,
               {fail("list", true, Repeat::WhenCauseReturns, {fail("conv", false)}),
                fail("list", false)})}},
        {"a kind with instances is gone once none of them fails",
         {fail("pic", true, Repeat::WhenCauseReturns, {}, "a"),
          fail("pic", false, Repeat::WhenCauseReturns, {}, "b"), gone("pic", "a"),
          fail("pic", false, Repeat::WhenCauseReturns, {}, "c"), gone("pic", "b"), gone("pic", "c"),
          fail("pic", true, Repeat::WhenCauseReturns, {}, "d")}},
        {"an instance that never failed does not clear the kind",
         {fail("pic", true, Repeat::WhenCauseReturns, {}, "off"), gone("pic", "on"),
          fail("pic", false, Repeat::WhenCauseReturns, {}, "off")}},
        {"a group of kinds is gone together, other groups stay",
         {fail("Timer1/conversion", true), fail("Timer1/list", true), fail("Timer2/list", true),
          goneAll("Timer1/"), fail("Timer1/conversion", true), fail("Timer1/list", true),
          fail("Timer2/list", false)}},
    };
    for (const auto& c : cases) {
        // Kinds such as "conv" recur across cases. The first case ends with "conv" told, which
        // would silence the opening failure of the second.
        policy = std::make_unique<ErrorPolicy>(app);
        run(c.steps, c.name);
    }
}

TEST_F(ErrorPolicyTest, AFailingBoxCountsAsClosed) {
    EXPECT_THROW(policy->failed("batch", Repeat::WhenBoxClosed,
                                [] { throw std::runtime_error("no screen"); }),
                 std::runtime_error);
    // The exception passes through failed, yet the box must not stay marked as up, or later
    // failures of this kind would be kept quiet.
    EXPECT_FALSE(policy->boxUp("batch"));
    EXPECT_TRUE(policy->failed("batch", Repeat::WhenBoxClosed, [] {}));
}

TEST_F(ErrorPolicyTest, TheStandardErrorBoxShowsTheFirstMessageOfItsKind) {
    app.setTitle("Quelvarn");
    EXPECT_TRUE(policy->failed("Timer1/conversion", Repeat::WhenCauseReturns,
                               EConvertError("'21,5' ist kein gültiger Gleitkommawert")));
    // The kind decides, not the message: a different text under the same kind opens no second box.
    EXPECT_FALSE(policy->failed("Timer1/conversion", Repeat::WhenCauseReturns,
                                EConvertError("'21,6' ist kein gültiger Gleitkommawert")));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.shown()[0].title, "Quelvarn");
    EXPECT_EQ(dialogs.shown()[0].text, "'21,5' ist kein gültiger Gleitkommawert");
}

TEST(ErrorKinds, NameTheLayersErrors) {
    EXPECT_EQ(kindOf(EConvertError("x")), "conversion");
    EXPECT_EQ(kindOf(EListError("x")), "list");
    EXPECT_EQ(kindOf(EInOutError("x", 5)), "file");
    EXPECT_EQ(kindOf(EInvalidGraphic("x")), "picture");
    // An error of none of the types above falls back to the general kind.
    EXPECT_EQ(kindOf(std::runtime_error("x")), "error");
}

}  // namespace
}  // namespace qv::ui
