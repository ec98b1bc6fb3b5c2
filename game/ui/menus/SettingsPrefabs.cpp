/*
 * Builds the settings screen as a tree of objects under a given root and hands the manager handles
 * to the parts it drives. Small helpers make a row, a switch, a bar or a button; BuildScreen
 * stacks seven rows in a column, puts the buttons and a result line below them, and adds the reset
 * dialogue last. Controllers get their widgets and their read and write functions right after they
 * are added, so the code relies on their Start running later. Rows and buttons hang from the top
 * edge of their parent, which makes their y values negative downwards.
 */
#include "game/ui/menus/SettingsPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/art/ArtPalette.h"
#include "game/art/InterfaceAtlas.h"
#include "game/audio/ButtonClickSoundEffect.h"
#include "game/data/LocalSettings.h"
#include "game/localization/LanguageCode.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedUIText.h"
#include "game/ui/menus/BatterySaverToggleController.h"
#include "game/ui/menus/FlipControlsToggleController.h"
#include "game/ui/menus/MenuBuilder.h"
#include "game/ui/menus/MusicToggleController.h"
#include "game/ui/menus/MusicVolumeSliderController.h"
#include "game/ui/menus/SettingChoiceController.h"
#include "game/ui/menus/SettingsMenuManager.h"
#include "game/ui/menus/SoundToggleController.h"
#include "game/ui/menus/SoundVolumeSliderController.h"

namespace zorbin {

namespace {

using B = MenuBuilder;
using P = SettingsPrefabs;

constexpr Color kBackgroundColor{0.05f, 0.06f, 0.11f, 1.0f};
constexpr Color kControlColor{0.20f, 0.22f, 0.34f, 1.0f};
constexpr Color kButtonColor{0.26f, 0.29f, 0.45f, 1.0f};
constexpr Color kDangerColor{0.62f, 0.22f, 0.26f, 1.0f};
constexpr Color kSoftText{0.80f, 0.83f, 0.93f, 1.0f};
// Shared by the lit switch knob, the slider fill and, mixed in at 40 percent, the focused text
// buttons.
constexpr Color kFocusColor{1.0f, 0.76f, 0.22f, 1.0f};
// Labels end at 300 and controls start at 320, a gap of 20; in the 680 wide column the controls
// get 360.
constexpr float kLabelWidth = 300.0f;
constexpr float kControlX = 320.0f;  // from the column's left edge
constexpr float kControlWidth = P::kColumnWidth - kControlX;

// A control's background, tinted gold while it has the keyboard focus.
Image& ControlBackground(GameObject& go, Selectable& selectable) {
    auto& image = go.AddComponent<Image>();
    image.SetSprite(InterfaceAtlas::Get("RoundedRect"));
    // Slicing keeps the corners unstretched, so one sprite serves the 96 wide switch and the 360
    // wide choice.
    image.SetType(Image::Type::Sliced);
    selectable.SetTargetGraphic(&image);
    ColorBlock colors;
    colors.normalColor = kControlColor;
    colors.highlightedColor = Color(0.28f, 0.31f, 0.47f, 1.0f);
    colors.pressedColor = Color(0.16f, 0.17f, 0.27f, 1.0f);
    colors.selectedColor = Color(0.45f, 0.38f, 0.22f, 1.0f);
    selectable.SetColors(colors);
    return image;
}

// Hangs the row at its index below the column's top: index 3 sits at -156. A null labelKey leaves
// the text without LocalizedUIText, so that a controller can own it; label hands the text out to
// the caller.
GameObject& Row(GameObject& column, const char* name, int index, const char* labelKey, Text** label = nullptr) {
    GameObject& row = B::Child(column, name);
    B::Place(row, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -index * P::kRowHeight}, {P::kColumnWidth, P::kRowHeight});
    GameObject& labelGo = B::Child(row, "Label");
    B::Place(labelGo, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {kLabelWidth, P::kRowHeight});
    Text& text = B::Line(labelGo, "", 26, TextAnchor::MiddleLeft, kSoftText);
    if (labelKey) labelGo.AddComponent<LocalizedUIText>(labelKey);
    if (label) *label = &text;
    return row;
}

Toggle& Switch(GameObject& row) {
    GameObject& go = B::Child(row, "Switch");
    B::Place(go, {0.0f, 0.5f}, {0.0f, 0.5f}, {kControlX, 0.0f}, {96.0f, 40.0f});
    auto& toggle = go.AddComponent<Toggle>();
    ControlBackground(go, toggle);
    // The off position, covered by the lit knob when the switch is on.
    GameObject& off = B::Child(go, "Off");
    B::Place(off, {0.0f, 0.5f}, {0.0f, 0.5f}, {5.0f, 0.0f}, {40.0f, 30.0f});
    auto& offKnob = off.AddComponent<Image>();
    offKnob.SetSprite(InterfaceAtlas::Get("RoundedRect"));
    offKnob.SetType(Image::Type::Sliced);
    offKnob.SetColor(Color(0.55f, 0.58f, 0.70f, 1.0f));
    // Both knobs let pointer hits through, so a press lands on the switch's own background.
    offKnob.SetRaycastTarget(false);
    GameObject& mark = B::Child(go, "Mark");
    B::Place(mark, {1.0f, 0.5f}, {1.0f, 0.5f}, {-5.0f, 0.0f}, {40.0f, 30.0f});
    auto& knob = mark.AddComponent<Image>();
    knob.SetSprite(InterfaceAtlas::Get("RoundedRect"));
    knob.SetType(Image::Type::Sliced);
    knob.SetColor(kFocusColor);
    knob.SetRaycastTarget(false);
    toggle.SetMarkGraphic(&knob);
    go.AddComponent<ButtonClickSoundEffect>();
    return toggle;
}

// Leaves the slider without a fill or a range: VolumeSlider adds the fill, and Choice has its
// controller set the range from the number of keys.
Slider& Bar(GameObject& row, const char* name, float x, float width) {
    GameObject& go = B::Child(row, name);
    B::Place(go, {0.0f, 0.5f}, {0.0f, 0.5f}, {x, 0.0f}, {width, 40.0f});
    auto& slider = go.AddComponent<Slider>();
    ControlBackground(go, slider);
    return slider;
}

Slider& VolumeSlider(GameObject& row) {
    // The switch covers 320 to 416, so the bar starts at 432 after a gap of 16 and gets the
    // remaining 248.
    const float x = kControlX + 112.0f;
    Slider& slider = Bar(row, "Slider", x, P::kColumnWidth - x);
    GameObject& fill = B::Child(slider.GetGameObject(), "Fill");
    RectTransform& fillRect = RectTransform::Of(fill);
    fillRect.Stretch({6.0f, 8.0f}, {-6.0f, -8.0f});
    auto& fillImage = fill.AddComponent<Image>();
    fillImage.SetSprite(InterfaceAtlas::Get("RoundedRect"));
    fillImage.SetType(Image::Type::Sliced);
    fillImage.SetColor(kFocusColor);
    fillImage.SetRaycastTarget(false);
    slider.SetFillRect(&fillRect);
    return slider;
}

// A choice shown as "<  name  >" over a whole-number slider.
SettingChoiceController& Choice(GameObject& row, std::vector<std::string> keys) {
    Slider& slider = Bar(row, "Choice", kControlX, kControlWidth);
    GameObject& go = slider.GetGameObject();
    // The arrows are icons that get no handler here: stepping is done by the slider under them.
    for (int side = 0; side < 2; ++side) {
        GameObject& arrow = B::Child(go, side == 0 ? "Left" : "Right");
        B::Place(arrow, {side == 0 ? 0.0f : 1.0f, 0.5f}, {side == 0 ? 0.0f : 1.0f, 0.5f},
                 {side == 0 ? 8.0f : -8.0f, 0.0f}, {24.0f, 24.0f});
        B::Icon(arrow, side == 0 ? "ArrowLeft" : "ArrowRight", kSoftText);
    }
    GameObject& labelGo = B::Child(go, "Value");
    RectTransform::Of(labelGo).Stretch();
    Text& text = B::Line(labelGo, "", 24, TextAnchor::MiddleCenter);
    auto& choice = go.AddComponent<SettingChoiceController>();
    choice._slider = Handle<Slider>(&slider);
    choice._text = Handle<Text>(&text);
    // The caller must still set _read and _write: without _read the choice starts at 0, and
    // without _write a change is shown but not stored.
    choice._choiceKeys = std::move(keys);
    go.AddComponent<ButtonClickSoundEffect>();
    return choice;
}

// The position is that of the middle of the button's top edge, measured from the middle of the
// parent's top edge.
Button& TextButton(GameObject& parent, const char* name, glm::vec2 pos, float width, const char* key, Color color) {
    GameObject& go = B::Child(parent, name);
    B::Place(go, {0.5f, 1.0f}, {0.5f, 1.0f}, pos, {width, 54.0f});
    B::Panel(go, Color(1, 1, 1, 1));
    Button& button = B::TintedButton(go, color);
    button.SetTargetGraphic(go.GetComponent<Image>());
    // Starts from the colours TintedButton chose and replaces just the focused one with 60 percent
    // own colour and 40 percent gold: for kButtonColor, red 0.26 becomes 0.156 + 0.4 = 0.556.
    ColorBlock colors = button.Colors();
    colors.selectedColor = Color(color.r * 0.6f + kFocusColor.r * 0.4f, color.g * 0.6f + kFocusColor.g * 0.4f,
                                 color.b * 0.6f + kFocusColor.b * 0.4f, 1.0f);
    button.SetColors(colors);
    GameObject& labelGo = B::Child(go, "Label");
    RectTransform::Of(labelGo).Stretch();
    B::Line(labelGo, "", 24, TextAnchor::MiddleCenter);
    labelGo.AddComponent<LocalizedUIText>(key);
    return button;
}

// Builds the dialogue, enters its buttons in the manager and then switches it off. BuildScreen
// calls this after the rest, which makes the dialogue the last child of the root.
GameObject& ResetDialogue(GameObject& root, SettingsMenuManager& manager) {
    GameObject& dialogue = B::Child(root, "ResetDialogue");
    RectTransform::Of(dialogue).Stretch();
    dialogue.AddComponent<Image>().SetColor(Color(0.0f, 0.0f, 0.0f, 0.7f));
    GameObject& panel = B::Child(dialogue, "Panel");
    B::Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 330.0f});
    B::Panel(panel, Color(0.10f, 0.11f, 0.19f, 1.0f));
    GameObject& title = B::Child(panel, "Title");
    B::Place(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -24.0f}, {580.0f, 50.0f});
    B::Line(title, "", 34, TextAnchor::MiddleCenter);
    title.AddComponent<LocalizedUIText>("SettingsResetDialogueTitle");
    GameObject& body = B::Child(panel, "Text");
    B::Place(body, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -90.0f}, {580.0f, 120.0f});
    Text& bodyText = B::Line(body, "", 24, TextAnchor::UpperCenter, kSoftText);
    bodyText.SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    body.AddComponent<LocalizedUIText>("SettingsResetDialogueText");
    Button& yes = TextButton(panel, "YesButton", {-150.0f, -250.0f}, 250.0f, "SettingsResetYes", kDangerColor);
    Button& no = TextButton(panel, "NoButton", {150.0f, -250.0f}, 250.0f, "SettingsResetNo", kButtonColor);
    // The keys stay inside the dialogue while it is open.
    Navigation toNo{Navigation::Mode::Explicit, {}, {}, {}, Handle<Selectable>(&no)};
    Navigation toYes{Navigation::Mode::Explicit, {}, {}, Handle<Selectable>(&yes), {}};
    // Yes leads only to No and No only to Yes, since explicit navigation follows just the links
    // given.
    yes.SetNavigation(toNo);
    no.SetNavigation(toYes);
    manager._dialogueYesButton = Handle<Button>(&yes);
    manager._dialogueNoButtonClick = Handle<Button>(&no);
    manager._dialogueNoButton = Handle<Selectable>(&no);
    dialogue.SetActive(false);
    return dialogue;
}

}  // namespace

SettingsMenuManager& SettingsPrefabs::BuildScreen(GameObject& root) {
    auto& canvas = root.AddComponent<Canvas>();
    // The square reference with Expand suits wide and tall screens alike: a canvas at least 720
    // each way holds the 680 wide column with 20 to spare on both sides.
    canvas.SetReferenceResolution({kReferenceSize, kReferenceSize});
    canvas.SetScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    RectTransform::Of(root).Stretch();
    GameObject& background = B::Child(root, "Background");
    RectTransform::Of(background).Stretch();
    background.AddComponent<Image>().SetColor(kBackgroundColor);

    // Added before its widgets exist; the handles are filled at the end of this method, and its
    // Start must not run until then.
    auto& manager = root.AddComponent<SettingsMenuManager>();

    GameObject& title = B::Child(root, "Title");
    B::Place(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -18.0f}, {kColumnWidth, 56.0f});
    B::Line(title, "", 40, TextAnchor::MiddleCenter);
    title.AddComponent<LocalizedUIText>("SettingsTitle");

    // The column and the buttons below it stay together in the middle of any screen shape.
    GameObject& body = B::Child(root, "Body");
    // On a canvas 720 high the body's top is at 360 + 14 - 300 = 74 from the top, just where the
    // title ends (18 + 56). A shorter canvas or a taller body would make them overlap.
    B::Place(body, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -14.0f}, {kColumnWidth, 600.0f});
    GameObject& column = B::Child(body, "Column");
    RectTransform::Of(column).Stretch();

    GameObject& music = Row(column, "Music", 0, "SettingsMusic");
    // The right side of an assignment runs first, so the switch exists before its controller is
    // added. The row carries a second controller for the volume.
    music.AddComponent<MusicToggleController>()._toggle = Handle<Toggle>(&Switch(music));
    music.AddComponent<MusicVolumeSliderController>()._slider = Handle<Slider>(&VolumeSlider(music));

    GameObject& sound = Row(column, "Sound", 1, "SettingsSound");
    sound.AddComponent<SoundToggleController>()._toggle = Handle<Toggle>(&Switch(sound));
    sound.AddComponent<SoundVolumeSliderController>()._slider = Handle<Slider>(&VolumeSlider(sound));

    // Row fills this in before it is used; the label has no key since its text goes to the battery
    // controller.
    Text* batteryLabel = nullptr;
    GameObject& battery = Row(column, "BatterySaver", 2, nullptr, &batteryLabel);
    auto& batteryController = battery.AddComponent<BatterySaverToggleController>();
    batteryController._toggle = Handle<Toggle>(&Switch(battery));
    batteryController._text = Handle<Text>(batteryLabel);

    GameObject& flip = Row(column, "FlipControls", 3, "SettingsFlipControls");
    flip.AddComponent<FlipControlsToggleController>()._toggle = Handle<Toggle>(&Switch(flip));

    GameObject& scope = Row(column, "Scope", 4, "SettingsLeaderboardScope");
    // The position of a key is the stored value, cast to and from LeaderboardScope, so the order
    // must match that enum.
    auto& scopeChoice = Choice(scope, {"LeaderboardFriends", "LeaderboardEveryone"});
    scopeChoice._read = [] { return static_cast<int>(LocalSettings::LevelSelelectionLeaderboardScope()); };
    scopeChoice._write = [](int v) { LocalSettings::SetLevelSelelectionLeaderboardScope(static_cast<LeaderboardScope>(v)); };

    GameObject& palette = Row(column, "ColorPalette", 5, "SettingsColorPalette");
    auto& paletteChoice = Choice(palette, {"SettingsPaletteStandard", "SettingsPaletteRedGreen", "SettingsPaletteBlueYellow"});
    paletteChoice._read = [] { return static_cast<int>(LocalSettings::ColorPalette()); };
    paletteChoice._write = [](int v) { LocalSettings::SetColorPalette(v); };

    GameObject& language = Row(column, "Language", 6, "SettingsLanguage");
    auto& languageChoice = Choice(language, {"LanguageNameZH", "LanguageNameEN"});
    languageChoice._read = [] { return LocalizationManager::CurrentLanguageCode() == LanguageCode::EN ? 1 : 0; };
    languageChoice._write = [](int v) { LocalizationManager::ChooseLanguage(v == 1 ? LanguageCode::EN : LanguageCode::ZH); };
    GameObject& note = B::Child(column, "LanguageNote");
    // Centred at 160 with width 360, the note spans -20 to 340 from the column's middle, exactly
    // the span of the choice controls above. Its top at -360 tucks 4 units into the last row,
    // which ends at -364.
    B::Place(note, {0.5f, 1.0f}, {0.5f, 1.0f}, {kControlX / 2.0f, -7.0f * kRowHeight + 4.0f}, {kControlWidth, 26.0f});
    B::Line(note, "", 18, TextAnchor::MiddleCenter, Color(0.58f, 0.62f, 0.76f, 1.0f));
    note.AddComponent<LocalizedUIText>("SettingsLanguageNote");

    // Two rows of buttons under the column.
    const float y0 = -7.0f * kRowHeight - 40.0f;
    // Three buttons of 220 with gaps of 10 fill the 680 wide column: centres at -230, 0 and 230.
    // y0 is -404, 40 below the seven rows.
    const float w = (kColumnWidth - 20.0f) / 3.0f;
    Button& controls = TextButton(body, "ControlsButton", {-(w + 10.0f), y0}, w, "SettingsControls", kButtonColor);
    Button& credits = TextButton(body, "CreditsButton", {0.0f, y0}, w, "SettingsCredits", kButtonColor);
    Button& help = TextButton(body, "HelpButton", {w + 10.0f, y0}, w, "SettingsHelp", kButtonColor);
    // Paired buttons are 335 wide with centres at -172.5 and 172.5. Each line is 66 lower than the
    // one before, which leaves 12 between buttons 54 high.
    const float w2 = (kColumnWidth - 10.0f) / 2.0f;
    Button& exportButton =
        TextButton(body, "ExportButton", {-(w2 + 10.0f) / 2.0f, y0 - 66.0f}, w2, "SettingsExport", kButtonColor);
    Button& importButton =
        TextButton(body, "ImportButton", {(w2 + 10.0f) / 2.0f, y0 - 66.0f}, w2, "SettingsImport", kButtonColor);
    Button& reset = TextButton(body, "ResetProgressButton", {-(w2 + 10.0f) / 2.0f, y0 - 132.0f}, w2,
                               "SettingsResetProgress", kDangerColor);
    Button& back = TextButton(body, "BackButton", {(w2 + 10.0f) / 2.0f, y0 - 132.0f}, w2, "ButtonBack", kButtonColor);
    GameObject& transfer = B::Child(body, "TransferResult");
    B::Place(transfer, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y0 - 182.0f}, {kColumnWidth, 28.0f});
    // Empty until an export or import reports its result through the manager.
    Text& transferText = B::Label(transfer, "", 20, TextAnchor::MiddleCenter, kSoftText);

    manager._backButton = Handle<Button>(&back);
    manager._creditsButton = Handle<Button>(&credits);
    manager._helpButton = Handle<Button>(&help);
    manager._controlsButton = Handle<Button>(&controls);
    manager._resetProgressButton = Handle<Button>(&reset);
    manager._exportButton = Handle<Button>(&exportButton);
    manager._importButton = Handle<Button>(&importButton);
    manager._transferText = Handle<Text>(&transferText);
    manager._resetButton = Handle<Selectable>(&reset);
    // The row holds one Toggle, the switch built above, so the search finds it and the focus
    // starts at the top of the column.
    manager._firstSelected = Handle<Selectable>(music.GetComponentInChildren<Toggle>());
    manager._resetDialogue = Handle<GameObject>(&ResetDialogue(root, manager));
    return manager;
}

}  // namespace zorbin
