// The lobby's "Siapa bermain?" screen: a card per pupil on the device, with their picture and
// name; tapping a card plays as that pupil, "Tukar nama" renames, "Buang" removes after a
// confirmation (the files are set aside, never deleted). "Tambah pemain" opens the form: the name
// is typed on an on-screen keyboard of large keys (a tablet in class has no keyboard, and a small
// child finds big letters easier than the system's own), and the picture is one of a few drawn ones.
#include <algorithm>

#include "app/LobbyScreens.h"
#include "app/Pupils.h"
#include "app/UiBuild.h"
#include "engine/core/Format.h"
#include "lobby/Progress.h"
#include "services/PupilRoster.h"

namespace ceria::app {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using morvik::PupilRoster;

namespace {

constexpr Color PUPILS_COLOR = Color::Hex(0x1F6FA3);
constexpr Color CHOSEN = Color::Hex(0xF2A541);
constexpr float ROW_H = 170;
constexpr float ROW_W = 980;
// Cards beyond this would not fit the screen above the add button.
constexpr size_t MAX_PUPILS = 8;
constexpr const char* KEY_ROWS[] = {"ABCDEF", "GHIJKL", "MNOPQR", "STUVWX", "YZ'-"};
constexpr float KEY = 150;  // a finger's size
constexpr float KEY_STEP = 160;

// "pupils/kucing.svg" -> "Picturekucing": object names hold no "/", which paths use.
std::string PictureObjectName(std::string_view picture) {
    const size_t slash = picture.find_last_of('/');
    std::string_view stem = slash == std::string_view::npos ? picture : picture.substr(slash + 1);
    return "Picture" + std::string(stem.substr(0, stem.find('.')));
}

// The screen's moving part: the cards, the form and the confirmation, rebuilt from the roster.
class PupilsPanel : public engine::Component {
    ENGINE_COMPONENT(PupilsPanel)

public:
    engine::Handle<GameObject> list;
    engine::Handle<GameObject> form;
    engine::Handle<engine::Text> formTitle;
    engine::Handle<engine::Text> nameLine;
    engine::Handle<GameObject> pictures;
    engine::Handle<GameObject> confirm;
    engine::Handle<engine::Text> confirmText;
    engine::Handle<engine::Button> addButton;
    LobbyNavigator* navigator = nullptr;

    // The cards as the roster stands whenever the screen opens.
    void OnEnable() override { Refresh(); }
    void Refresh();
    void OpenForm(const std::string& id);
    void Type(const std::string& key);
    void Erase();
    void ChoosePicture(const std::string& picture);
    void SaveForm();
    void CloseForm();
    void AskRemove(const std::string& id);
    void Remove();
    void Play(const std::string& id);

private:
    void ShowForm();

    std::string _editing;  // the pupil renamed; empty for a new one
    std::string _name;
    std::string _picture;
    std::string _removing;
};

void PupilsPanel::Refresh() {
    GameObject* rows = list.Get();
    if (!rows) return;
    for (auto& child : rows->Children()) GameObject::Destroy(child.get());
    const auto& pupils = PupilRoster::Pupils();
    const std::string current = PupilRoster::Current().Id;
    engine::Handle<PupilsPanel> self(this);
    for (size_t i = 0; i < pupils.size(); ++i) {
        const morvik::PupilEntry& pupil = pupils[i];
        const float y = ROW_H * MAX_PUPILS / 2 - ROW_H / 2 - static_cast<float>(i) * ROW_H;
        const bool chosen = pupil.Id == current;
        engine::Button* card = MakeButton(rows, "Pupil" + pupil.Id, "", {ROW_W - 400, ROW_H - 20},
                                          {-200, y}, chosen ? CHOSEN : Color::White());
        engine::Image* picture = MakeImage(card->Owner(), "Picture", Color::White(), {120, 120}, {-215, 0});
        picture->sprite = SpriteOf(pupil.Picture, {128, 128});
        picture->raycastTarget = false;
        // A long name takes two lines and a smaller size rather than running out of its card.
        const int size = LargestFittingFont({pupil.Name}, engine::FontStyle::Bold, {400, 130}, 2, 52, 30);
        engine::Text* name = MakeText(card->Owner(), "Name", pupil.Name, size, palette::Ink, {400, 130}, {80, 0});
        name->alignment = engine::TextAnchor::MiddleLeft;
        name->fontStyle = engine::FontStyle::Bold;
        card->onClick += [self, id = pupil.Id] {
            if (PupilsPanel* panel = self.Get()) panel->Play(id);
        };
        engine::Button* rename = MakeButton(rows, "Rename" + pupil.Id, "Tukar nama", {220, ROW_H - 20},
                                            {ROW_W / 2 - 280, y}, palette::NeutralButton);
        rename->Owner()->Find("Label")->GetComponent<engine::Text>()->fontSize = 34;
        rename->onClick += [self, id = pupil.Id] {
            if (PupilsPanel* panel = self.Get()) panel->OpenForm(id);
        };
        engine::Button* remove = MakeButton(rows, "Remove" + pupil.Id, "Buang", {160, ROW_H - 20},
                                            {ROW_W / 2 - 80, y}, palette::DangerButton);
        remove->Owner()->Find("Label")->GetComponent<engine::Text>()->fontSize = 34;
        remove->interactable = pupils.size() > 1;
        remove->onClick += [self, id = pupil.Id] {
            if (PupilsPanel* panel = self.Get()) panel->AskRemove(id);
        };
    }
    if (engine::Button* add = addButton.Get()) {
        add->interactable = pupils.size() < MAX_PUPILS;
        // Right under the last card, so it is in reach whatever the number of pupils.
        const float listTop = rows->Rect().anchoredPosition.y + ROW_H * MAX_PUPILS / 2;
        add->Owner()->Rect().anchoredPosition = {0, listTop - ROW_H * static_cast<float>(pupils.size()) - 100};
    }
}

void PupilsPanel::OpenForm(const std::string& id) {
    _editing = id;
    const morvik::PupilEntry* pupil = PupilRoster::Find(id);
    _name = pupil ? pupil->Name : std::string();
    _picture = pupil ? pupil->Picture : std::string(PupilRoster::PICTURES[0]);
    if (engine::Text* title = formTitle.Get()) title->text = pupil ? "Tukar nama" : "Pemain baru";
    ShowForm();
    if (GameObject* panel = form.Get()) panel->SetActive(true);
}

void PupilsPanel::ShowForm() {
    if (engine::Text* line = nameLine.Get()) line->text = _name + "_";
    if (GameObject* row = pictures.Get()) {
        for (auto& child : row->Children()) {
            auto* image = child->GetComponent<engine::Image>();
            if (image) image->color = child->Name() == PictureObjectName(_picture) ? CHOSEN : Color::White();
        }
    }
}

void PupilsPanel::Type(const std::string& key) {
    // A name starts with a capital and goes on in small letters, as names are written.
    std::string letter = key;
    const bool capital = _name.empty() || _name.back() == ' ' || _name.back() == '-';
    if (!capital && letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z')
        letter[0] = static_cast<char>(letter[0] - 'A' + 'a');
    if (letter == " " && (_name.empty() || _name.back() == ' ')) return;
    if (_name.size() + letter.size() > PupilRoster::MAX_NAME_BYTES) return;
    _name += letter;
    ShowForm();
}

void PupilsPanel::Erase() {
    if (!_name.empty()) _name.pop_back();  // the keys type single bytes only
    ShowForm();
}

void PupilsPanel::ChoosePicture(const std::string& picture) {
    _picture = picture;
    ShowForm();
}

void PupilsPanel::SaveForm() {
    if (PupilRoster::CleanName(_name).empty()) return;
    if (_editing.empty()) {
        PupilRoster::Add(_name, _picture);
    } else {
        PupilRoster::Rename(_editing, _name);
        PupilRoster::SetPicture(_editing, _picture);
    }
    CloseForm();
}

void PupilsPanel::CloseForm() {
    if (GameObject* panel = form.Get()) panel->SetActive(false);
    Refresh();
}

void PupilsPanel::AskRemove(const std::string& id) {
    const morvik::PupilEntry* pupil = PupilRoster::Find(id);
    if (!pupil) return;
    _removing = id;
    if (engine::Text* text = confirmText.Get())
        text->text = engine::Format("Buang {0}? Fail-failnya disimpan di tepi, tidak dipadam.", pupil->Name);
    if (GameObject* panel = confirm.Get()) panel->SetActive(true);
}

void PupilsPanel::Remove() {
    const bool wasCurrent = _removing == PupilRoster::Current().Id;
    PupilRoster::Remove(_removing, lobby::DateText(lobby::Today()));
    if (GameObject* panel = confirm.Get()) panel->SetActive(false);
    // The files in use were the removed pupil's: the lobby starts again on the pupil now chosen.
    if (wasCurrent) {
        SwitchPupil(PupilRoster::Current().Id);
        return;
    }
    Refresh();
}

void PupilsPanel::Play(const std::string& id) {
    if (id == PupilRoster::Current().Id) {
        if (navigator) navigator->Back();
        return;
    }
    SwitchPupil(id);
}

// A full-screen dimmed panel with a white card of `size`, inactive.
GameObject* MakeModal(GameObject* parent, const std::string& name, Vec2 size, GameObject*& card) {
    GameObject* panel = MakeFullScreen(parent, name);
    panel->AddConfigured<engine::Image>([](engine::Image& i) { i.color = palette::Dim; });  // catches taps
    engine::Image* face = MakeImage(panel, "Card", Color::White(), size);
    face->sprite = SpriteOf("ui/panel.svg", {256, 256});
    card = face->Owner();
    panel->SetActive(false);
    return panel;
}

void BuildForm(GameObject* root, PupilsPanel* panel) {
    GameObject* card = nullptr;
    GameObject* form = MakeModal(root, "PupilForm", {1020, 1840}, card);
    panel->form = form;
    engine::Handle<PupilsPanel> self(panel);
    auto with = [self](auto action) {
        return [self, action] {
            if (PupilsPanel* p = self.Get()) action(*p);
        };
    };
    engine::Text* title = MakeText(card, "Title", "Pemain baru", 64, palette::Ink, {900, 100}, {0, 850});
    title->fontStyle = engine::FontStyle::Bold;
    panel->formTitle = title;
    MakeImage(card, "NameBox", palette::Soft, {900, 130}, {0, 720})->raycastTarget = false;
    engine::Text* name = MakeText(card, "Name", "_", 60, palette::Ink, {860, 120}, {0, 720});
    name->fontStyle = engine::FontStyle::Bold;
    panel->nameLine = name;
    MakeText(card, "PictureCaption", "Pilih gambar:", 40, palette::Ink, {900, 60}, {0, 610});
    GameObject* row = MakeElement(card, "Pictures", {990, KEY}, {0, 500});
    panel->pictures = row;
    const size_t count = std::size(PupilRoster::PICTURES);
    for (size_t i = 0; i < count; ++i) {
        const std::string picture(PupilRoster::PICTURES[i]);
        const float x = (static_cast<float>(i) - (count - 1) / 2.0f) * (KEY + 10);
        engine::Image* frame = MakeImage(row, PictureObjectName(picture), Color::White(), {KEY, KEY}, {x, 0});
        auto* button = frame->Owner()->AddComponent<engine::Button>();
        engine::Image* face = MakeImage(frame->Owner(), "Face", Color::White(), {KEY - 20, KEY - 20});
        face->sprite = SpriteOf(picture, {128, 128});
        face->raycastTarget = false;
        button->onClick += with([picture](PupilsPanel& p) { p.ChoosePicture(picture); });
    }
    for (size_t r = 0; r < std::size(KEY_ROWS); ++r) {
        const std::string keys = KEY_ROWS[r];
        for (size_t k = 0; k < keys.size(); ++k) {
            const std::string key(1, keys[k]);
            const float x = (static_cast<float>(k) - 2.5f) * KEY_STEP;
            engine::Button* button = MakeButton(card, "Key" + key, key, {KEY, KEY},
                                                {x, 330 - static_cast<float>(r) * KEY_STEP}, palette::PrimaryButton);
            button->onClick += with([key](PupilsPanel& p) { p.Type(key); });
        }
    }
    engine::Button* space = MakeButton(card, "KeySpace", "Jarak", {470, KEY}, {-245, -490}, palette::PrimaryButton);
    space->onClick += with([](PupilsPanel& p) { p.Type(" "); });
    engine::Button* erase = MakeButton(card, "KeyErase", "Padam", {470, KEY}, {245, -490}, palette::NeutralButton);
    erase->onClick += with([](PupilsPanel& p) { p.Erase(); });
    engine::Button* save = MakeButton(card, "SaveButton", "Simpan", {420, KEY}, {230, -720}, palette::GoButton);
    save->onClick += with([](PupilsPanel& p) { p.SaveForm(); });
    engine::Button* cancel = MakeButton(card, "CancelButton", "Batal", {420, KEY}, {-230, -720}, palette::NeutralButton);
    cancel->onClick += with([](PupilsPanel& p) { p.CloseForm(); });
}

void BuildConfirm(GameObject* root, PupilsPanel* panel) {
    GameObject* card = nullptr;
    GameObject* confirm = MakeModal(root, "RemoveConfirm", {900, 640}, card);
    panel->confirm = confirm;
    panel->confirmText = MakeText(card, "Text", "", 50, palette::Ink, {800, 300}, {0, 110});
    engine::Handle<PupilsPanel> self(panel);
    engine::Button* yes = MakeButton(card, "RemoveButton", "Buang", {360, 150}, {200, -200}, palette::DangerButton);
    yes->onClick += [self] {
        if (PupilsPanel* p = self.Get()) p->Remove();
    };
    engine::Button* no = MakeButton(card, "KeepButton", "Batal", {360, 150}, {-200, -200}, palette::NeutralButton);
    no->onClick += [handle = engine::Handle<GameObject>(confirm)] {
        if (GameObject* c = handle.Get()) c->SetActive(false);
    };
}

}  // namespace

GameObject* BuildPupilsScreen(GameObject* canvas, LobbyNavigator* navigator) {
    const float contentHeight = ROW_H * MAX_PUPILS + 220;
    ScreenFrame frame = MakeScreenFrame(canvas, "Pupils", "Siapa bermain?", PUPILS_COLOR, navigator, contentHeight);
    auto* panel = frame.root->AddComponent<PupilsPanel>();
    panel->navigator = navigator;
    GameObject* list = MakeElement(frame.content, "List", {ROW_W, ROW_H * MAX_PUPILS},
                                   {0, contentHeight / 2 - ROW_H * MAX_PUPILS / 2});
    panel->list = list;
    engine::Button* add = MakeButton(frame.content, "AddPupilButton", "Tambah pemain", {ROW_W, 170},
                                     {0, contentHeight / 2 - ROW_H * MAX_PUPILS - 110}, palette::GoButton);
    panel->addButton = add;
    add->onClick += [handle = engine::Handle<PupilsPanel>(panel)] {
        if (PupilsPanel* p = handle.Get()) p->OpenForm("");
    };
    BuildForm(frame.root, panel);
    BuildConfirm(frame.root, panel);
    panel->Refresh();
    frame.root->SetActive(false);
    return frame.root;
}

}  // namespace ceria::app
