/*
 * Simulates ad loading and showing with timed results and overlays drawn by the engine. A load
 * draws its outcome at once and is queued with a due time; Pump, called each frame by a driver
 * component, delivers it. Full-screen ads hand their show back to the network, which holds the one
 * ad on screen and its callbacks until it closes. Banners keep their own loaded and visible state
 * and ask the network for a strip. Ads, driver and close button reach the network through a weak
 * token, because they can outlive it.
 */
#include "engine/ads/AdsFakeNetwork.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Ui.h"

namespace engine {

using NetworkToken = std::weak_ptr<FakeAdNetwork*>;

namespace {

// The token watches a heap cell that holds the network's address and is owned by the network. Once
// the destructor drops the cell this gives nullptr. The lock is released on return, so the pointer
// does not keep the network alive and should be used on the spot, not stored.
FakeAdNetwork* Resolve(const NetworkToken& token) {
    auto self = token.lock();
    return self ? *self : nullptr;
}

// Without a current engine no Destroy call is made, but the handle is still cleared.
void DestroyIfAlive(Handle<GameObject>& object) {
    if (Engine::TryCurrent() && object) GameObject::Destroy(object.Get());
    object.Reset();
}

// Pumps the network every frame from among the surviving objects.
class FakeAdNetworkDriver : public Component {
    ENGINE_COMPONENT(FakeAdNetworkDriver)
    NetworkToken network;
    void Update() override {
        if (FakeAdNetwork* self = Resolve(network)) self->Pump();
    }
};

// A root canvas above every scene's, among the surviving objects.
GameObject* MakeTopCanvas(const char* name, int sortingOrder) {
    GameObject* root = GameObject::CreateRoot(Engine::Current().Scenes().KeepScene(), name);
    root->AddConfigured<Canvas>(
        [sortingOrder](Canvas& canvas) { canvas.sortingOrder = sortingOrder; });
    return root;
}

Text* MakeLabel(GameObject* parent, const char* name, const char* text, int fontSize, Vec2 size,
                Vec2 position) {
    GameObject* go = GameObject::Create(name, parent);
    go->Rect().sizeDelta = size;
    go->Rect().anchoredPosition = position;
    return go->AddConfigured<Text>([&](Text& label) {
        label.text = text;
        label.fontSize = fontSize;
        label.color = Color::White();
    });
}

}  // namespace

// Names match exactly, lower case included; any other text gives nullopt and leaves the choice to
// the caller.
std::optional<FakeShowResult> FakeAdSettings::ShowResultFromName(std::string_view name) {
    if (name == "earned") return FakeShowResult::Earned;
    if (name == "skipped") return FakeShowResult::Skipped;
    if (name == "fails") return FakeShowResult::Fails;
    return std::nullopt;
}

// ---- ads ----

class FakeAdNetwork::FakeBanner : public BannerView {
public:
    FakeBanner(NetworkToken network, std::string unitId, AdSize size, AdPosition position)
        : _network(std::move(network)),
          _unitId(std::move(unitId)),
          _size(size),
          _position(position) {}
    ~FakeBanner() override { Destroy(); }

    const std::string& UnitId() const { return _unitId; }

    void LoadAd(const AdRequest& /*request*/) override {
        FakeAdNetwork* network = Resolve(_network);
        // A view that has loaded before may load again. Its strip stays up meanwhile, because
        // _loaded changes only on delivery; a refill that fails then takes it down.
        if (_destroyed || _loading || !network) return;
        _loading = true;
        ++network->_counts.BannerLoads;
        // The queued function captures this, and the view may be destroyed before delivery. The
        // weak copy tells it so, and has to be tested before any member is touched.
        std::weak_ptr<bool> alive = _alive;
        network->Schedule([this, alive](bool filled) {
            if (alive.expired()) return;
            _loading = false;
            _loaded = filled;
            // State and strip are brought up to date before the event, so a listener that asks for
            // GetHeightInPixels gets the height that belongs to this result.
            Refresh();
            if (filled) {
                OnBannerAdLoaded.Invoke();
            } else {
                OnBannerAdLoadFailed.Invoke(AdError{std::string(NO_FILL_TEXT)});
            }
        });
    }
    void Show() override {
        _visible = true;
        Refresh();
    }
    void Hide() override {
        _visible = false;
        Refresh();
    }
    void Destroy() override {
        _destroyed = true;
        // Dropping the cell silences a load still in the queue. _destroyed is set before Refresh,
        // which then sees the strip as no longer wanted.
        _alive.reset();
        Refresh();
    }
    float GetHeightInPixels() const override {
        // Being hidden does not matter here: a loaded banner reports its height before Show as
        // well.
        return _loaded && !_destroyed ? static_cast<float>(_size.Height) : 0.0f;
    }

private:
    // On screen exactly while visible, loaded and not destroyed.
    void Refresh() {
        bool wanted = _visible && _loaded && !_destroyed;
        FakeAdNetwork* network = Resolve(_network);
        if (wanted && !_strip && network) {
            _strip = network->BuildBannerStrip(_position, _size.Height);
            network->_visibleBanners.push_back(this);
        } else if (!wanted && _strip) {
            DestroyIfAlive(_strip);
            if (network) std::erase(network->_visibleBanners, this);
        }
    }

    NetworkToken _network;
    std::string _unitId;
    AdSize _size;
    AdPosition _position;
    bool _loading = false;
    bool _loaded = false;
    bool _visible = false;
    bool _destroyed = false;
    // Only the existence of this cell counts; the bool inside is never read.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Handle<GameObject> _strip;
};

// The part both full-screen formats share: one show per ad, none after Destroy.
class FullScreenState {
public:
    FullScreenState(NetworkToken network, std::string unitId)
        : network(std::move(network)), unitId(std::move(unitId)) {}
    bool CanShow() const { return !used && !destroyed && Resolve(network); }
    // While another ad is on screen a show is refused without using this ad up.
    bool CanShowNow() const { return CanShow() && !Resolve(network)->IsShowingFullScreenAd(); }

    NetworkToken network;
    std::string unitId;
    bool used = false;
    bool destroyed = false;
};

class FakeAdNetwork::FakeInterstitial : public InterstitialAd {
public:
    FakeInterstitial(NetworkToken network, std::string unitId)
        : _state(std::move(network), std::move(unitId)) {}
    bool CanShowAd() const override { return _state.CanShow(); }
    bool Show(Action<> onClosed) override {
        if (!_state.CanShowNow()) return false;
        // Set before the network answers, so a show refused by the Fails setting uses the ad up
        // too. A refusal on the line above does not.
        _state.used = true;
        return Resolve(_state.network)
            ->ShowFullScreen(_state.unitId, false, {}, std::move(onClosed));
    }
    // Only blocks a later show. An ad already on screen stays, since the network holds its overlay
    // and callbacks by then.
    void Destroy() override { _state.destroyed = true; }

private:
    FullScreenState _state;
};

class FakeAdNetwork::FakeRewarded : public RewardedAd {
public:
    FakeRewarded(NetworkToken network, std::string unitId)
        : _state(std::move(network), std::move(unitId)) {}
    bool CanShowAd() const override { return _state.CanShow(); }
    bool Show(Action<> onEarned, Action<> onClosed) override {
        if (!_state.CanShowNow()) return false;
        _state.used = true;
        return Resolve(_state.network)
            ->ShowFullScreen(_state.unitId, true, std::move(onEarned), std::move(onClosed));
    }
    void Destroy() override { _state.destroyed = true; }

private:
    FullScreenState _state;
};

// ---- network ----

FakeAdNetwork::FakeAdNetwork(FakeAdSettings settings)
    : _settings(settings), _random(settings.Seed), _self(std::make_shared<FakeAdNetwork*>(this)) {}

FakeAdNetwork::~FakeAdNetwork() {
    // The token goes first, so anything that resolves it from here on, such as a banner destroyed
    // later, finds no network.
    _self.reset();
    DestroyIfAlive(_overlay);
    DestroyIfAlive(_driver);
}

double FakeAdNetwork::Now() {
    return Time::RealtimeSinceStartup();
}

void FakeAdNetwork::Initialize(Action<> onComplete) {
    _initialized = true;
    if (onComplete) onComplete();
}

std::unique_ptr<BannerView> FakeAdNetwork::CreateBannerView(std::string unitId, AdSize size,
                                                            AdPosition position) {
    return std::make_unique<FakeBanner>(_self, std::move(unitId), size, position);
}

void FakeAdNetwork::LoadInterstitial(std::string unitId, const AdRequest& /*request*/,
                                     InterstitialLoadCallback onLoaded) {
    ++_counts.InterstitialLoads;
    NetworkToken token = _self;
    // Captures the token and not this, so the ad made here can be kept by the caller after the
    // network is gone.
    Schedule([token, unitId = std::move(unitId), onLoaded = std::move(onLoaded)](bool filled) {
        if (!onLoaded) return;
        if (filled) {
            onLoaded(std::make_shared<FakeInterstitial>(token, unitId), std::nullopt);
        } else {
            onLoaded(nullptr, AdError{std::string(NO_FILL_TEXT)});
        }
    });
}

void FakeAdNetwork::LoadRewarded(std::string unitId, const AdRequest& /*request*/,
                                 RewardedLoadCallback onLoaded) {
    ++_counts.RewardedLoads;
    NetworkToken token = _self;
    Schedule([token, unitId = std::move(unitId), onLoaded = std::move(onLoaded)](bool filled) {
        if (!onLoaded) return;
        if (filled) {
            onLoaded(std::make_shared<FakeRewarded>(token, unitId), std::nullopt);
        } else {
            onLoaded(nullptr, AdError{std::string(NO_FILL_TEXT)});
        }
    });
}

void FakeAdNetwork::Schedule(std::function<void(bool filled)> deliver) {
    // The outcome is drawn when the load is requested, not when it is delivered, so the order of
    // requests alone decides which draw each gets. With a rate of 0.5, a draw of 0.3 fills and 0.7
    // does not.
    bool filled = _random.Value() < _settings.FillRate;
    // A negative latency counts as 0. Even then the result waits for a pump, so no callback runs
    // inside the load call. At time 10 with a latency of 0.5, the first pump at 10.5 or later
    // delivers it.
    double due = Now() + std::max(0.0f, _settings.LoadLatencySeconds);
    _pending.push_back({due, [deliver = std::move(deliver), filled] { deliver(filled); }});
    EnsureDriver();
}

void FakeAdNetwork::Pump() {
    double now = Now();
    // Closing comes before the deliveries, so a load callback that shows its new ad in this pump
    // finds the screen free.
    if (_shown && _shown->autoCloseAt && now >= *_shown->autoCloseAt) CloseFullScreenAd();
    // Deliveries may load again; those wait for a later pump.
    std::vector<Pending> due;
    // Waiting entries move to the front and due ones to the back, each in request order. At time
    // 5, due times 4, 7, 3 become 7 | 4, 3, and the sort below delivers 3 and then 4. Moving them
    // into their own vector also keeps the loop valid when a delivery adds to _pending.
    auto split = std::stable_partition(_pending.begin(), _pending.end(),
                                       [now](const Pending& p) { return p.due > now; });
    std::move(split, _pending.end(), std::back_inserter(due));
    _pending.erase(split, _pending.end());
    std::stable_sort(due.begin(), due.end(),
                     [](const Pending& a, const Pending& b) { return a.due < b.due; });
    // A local copy, because after a delivery has removed the network its members can no longer be
    // read. The remaining deliveries are then dropped.
    std::weak_ptr<FakeAdNetwork*> self = _self;
    for (Pending& p : due) {
        p.deliver();
        if (self.expired()) return;  // a listener removed the network
    }
}

bool FakeAdNetwork::ShowFullScreen(std::string unitId, bool rewarded, Action<> onEarned,
                                   Action<> onClosed) {
    // Refused before anything is counted or stored, so the show counts hold only ads that were
    // shown.
    if (_settings.ShowResult == FakeShowResult::Fails) return false;
    ++(rewarded ? _counts.RewardedShows : _counts.InterstitialShows);
    Shown shown;
    shown.unitId = std::move(unitId);
    shown.rewarded = rewarded;
    // For an interstitial or any other result onEarned stays empty, so closing needs no second
    // look at the settings.
    if (rewarded && _settings.ShowResult == FakeShowResult::Earned)
        shown.onEarned = std::move(onEarned);
    shown.onClosed = std::move(onClosed);
    // Zero or less means no automatic close: the ad stays until its button or a call to
    // CloseFullScreenAd ends it.
    if (_settings.AutoCloseSeconds > 0) shown.autoCloseAt = Now() + _settings.AutoCloseSeconds;
    // Has to be stored before BuildOverlay, which reads the unit identifier from _shown.
    _shown = std::move(shown);
    BuildOverlay();
    // An ad can be shown when no driver exists any more, and without one Pump would not run to
    // close it on time.
    if (_shown->autoCloseAt) EnsureDriver();
    return true;
}

// The reference points into the shown ad, so it is good only until that ad closes; copy the text
// to keep it.
const std::string& FakeAdNetwork::ShownUnitId() const {
    static const std::string none;
    return _shown ? _shown->unitId : none;
}

void FakeAdNetwork::CloseFullScreenAd() {
    if (!_shown) return;
    // The ad is moved out and the overlay removed before any callback runs, so onClosed can show
    // the next ad straight away without it being cleared here afterwards. The local copy also
    // keeps onClosed available whatever onEarned does. The reward comes first, as callers expect.
    Shown shown = std::move(*_shown);
    _shown.reset();
    DestroyIfAlive(_overlay);
    if (shown.onEarned) shown.onEarned();
    if (shown.onClosed) shown.onClosed();
}

std::vector<std::string> FakeAdNetwork::VisibleBanners() const {
    std::vector<std::string> ids;
    for (const FakeBanner* banner : _visibleBanners) ids.push_back(banner->UnitId());
    return ids;
}

void FakeAdNetwork::EnsureDriver() {
    // Keeps to one driver, built on first need. Without an engine nothing is built and queued
    // loads stay queued; the next Schedule call tries again.
    if (_driver || !Engine::TryCurrent()) return;
    GameObject* root =
        GameObject::CreateRoot(Engine::Current().Scenes().KeepScene(), "FakeAdNetwork");
    root->AddConfigured<FakeAdNetworkDriver>(
        [this](FakeAdNetworkDriver& driver) { driver.network = _self; });
    _driver = root;
}

void FakeAdNetwork::BuildOverlay() {
    // Without an engine the ad still counts as shown, only with nothing drawn, and
    // CloseFullScreenAd ends it as usual.
    if (!Engine::TryCurrent()) return;
    // Sorted above the 29000 of the banner strips, so a full-screen ad covers them.
    GameObject* root = MakeTopCanvas("FakeAdOverlay", 30000);
    GameObject* shade = GameObject::Create("Shade", root);
    shade->Rect().Stretch();
    shade->AddConfigured<Image>(
        [](Image& image) { image.color = Color(0.08f, 0.1f, 0.16f, 0.94f); });
    MakeLabel(shade, "Title", _configuration.TestMode ? "Iklan ujian" : "Iklan", 96, {900, 160},
              {0, 200});
    MakeLabel(shade, "Unit", _shown->unitId.c_str(), 36, {1000, 80}, {0, 40});
    GameObject* close = GameObject::Create("Close", shade);
    close->Rect().sizeDelta = {420, 150};
    close->Rect().anchoredPosition = {0, -300};
    auto* face =
        close->AddConfigured<Image>([](Image& image) { image.color = Color::Hex(0x4FA3D1); });
    MakeLabel(close, "Label", "Tutup", 64, {420, 150}, {0, 0});
    // The button's listener holds the token, so a click that comes after the network has gone does
    // nothing.
    NetworkToken token = _self;
    close->AddConfigured<Button>([face, token](Button& button) {
        button.targetGraphic = face;
        button.onClick += [token] {
            if (FakeAdNetwork* self = Resolve(token)) self->CloseFullScreenAd();
        };
    });
    _overlay = root;
}

Handle<GameObject> FakeAdNetwork::BuildBannerStrip(AdPosition position, int height) {
    if (!Engine::TryCurrent()) return {};
    GameObject* root = MakeTopCanvas("FakeAdBanner", 29000);
    auto* canvas = root->GetComponent<Canvas>();
    float screenWidth = Engine::Current().ScreenSize().x;
    // The height comes in screen pixels, but the strip is sized in canvas units. With a reference
    // width of 1000 on a screen 500 wide, 150 pixels become 300 units, which a canvas scaled by
    // width alone draws at 0.5, again 150 pixels. A screen width of 0 skips the division.
    float referenceHeight =
        screenWidth > 0 ? static_cast<float>(height) * canvas->referenceResolution.x / screenWidth
                        : static_cast<float>(height);
    GameObject* strip = GameObject::Create("Strip", root);
    // Anchors and pivot share this edge, so the strip grows inward from the top or bottom of the
    // screen. The anchors span the full width, which is why sizeDelta adds 0 to it.
    float edge = position == AdPosition::Top ? 1.0f : 0.0f;
    strip->Rect().SetAnchors({0, edge}, {1, edge});
    strip->Rect().pivot = {0.5f, edge};
    strip->Rect().sizeDelta = {0, referenceHeight};
    strip->AddConfigured<Image>([](Image& image) { image.color = Color::Hex(0x2F3A4A); });
    MakeLabel(strip, "Label", _configuration.TestMode ? "Iklan ujian" : "Iklan", 40,
              {600, referenceHeight}, {0, 0});
    return root;
}

}  // namespace engine
