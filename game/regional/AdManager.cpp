/*
 * Carries requests from the game to the Android activity and its answers back. Awake takes the
 * Android path if an activity is installed and asks for the store channel, whose answer arrives
 * through GetNativePlatform. Requests leave as method names through `jo`; a finished video comes
 * back through VideoCallBack, which runs the stored reward. Without an activity, ads are only
 * logged, rewards are granted at once and quitting goes to the runtime.
 */
#include "game/regional/AdManager.h"

#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/regional/AndroidActivity.h"

namespace zorbin {

// The instance, remembered by the current runtime (a cache in its service container).
struct AdManagerInstance {
    // A handle can tell that its object has been destroyed, which instance() relies on to make a
    // new bridge.
    Handle<AdManager> instance;
};

namespace {

const char* NameOf(AdManager::PlatformName p) {
    switch (p) {
        case AdManager::PlatformName::Kestro: return "Kestro";
        case AdManager::PlatformName::NoneNative: return "NoneNative";
        case AdManager::PlatformName::VivoNative: return "VivoNative";
        case AdManager::PlatformName::OppoNative: return "OppoNative";
        case AdManager::PlatformName::HonorNative: return "HonorNative";
        case AdManager::PlatformName::XiaomiNative: return "XiaomiNative";
        case AdManager::PlatformName::HuaweiNative: return "HuaweiNative";
    }
    // Reached only by a value outside the enum; LogPlatform appends the result to a string, so it
    // must not be null.
    return "";
}
}  // namespace

AdManager* AdManager::instance() {
    // A reference into the runtime's container, so the assignment below is what later calls find.
    Handle<AdManager>& slot = Runtime::Current().GetOrEmplace<AdManagerInstance>().instance;
    if (!slot.IsAlive()) {
        GameObject& go = GameObject::Create(ADManager, Runtime::Current().PersistentScene());
        slot = Handle<AdManager>(&go.AddComponent<AdManager>());
        DontDestroyOnLoad(go);
    }
    return slot.Get();
}

void AdManager::Awake() {
    // The platform side answers through messages to this object, by method name.
    RegisterMessage("GetNativePlatform", [this](const std::string& id) { GetNativePlatform(id); });
    RegisterMessage("VideoCallBack", [this](const std::string&) { VideoCallBack(); });
    AndroidActivity* activity = AndroidActivity::Current();
    if (!activity) {
        isADShow = false;
        LogPlatform();
        return;
    }
    platform = Platform::Android;
    // Must be set before IsNativePlatform, which sends nothing while it is null.
    jo = activity;
    IsNativePlatform();
}

void AdManager::Start() { StartCoroutine(RepeatInterstitial()); }

Routine AdManager::RepeatInterstitial() {
    for (;;) {
        // Waiting first puts the first request 30 s after the routine begins, not at once.
        co_await WaitForSeconds(kInterstitialInterval);
        ShowYuanSheng();
    }
}

void AdManager::IsNativePlatform() {
    // The arguments tell the platform side where to answer: the object name must stay the one used
    // in instance(), the method name the one registered in Awake.
    if (jo) jo->CallMethod(SetNativePlatform, {ADManager, "GetNativePlatform", "null"});
}

void AdManager::LogPlatform() const { PrintLog(std::string("当前平台----->>> ") + NameOf(platformName)); }

void AdManager::GetNativePlatform(const std::string& id) {
    if (id == "None") platformName = PlatformName::NoneNative;
    else if (id == "Vivo") platformName = PlatformName::VivoNative;
    else if (id == "Oppo") platformName = PlatformName::OppoNative;
    else if (id == "Honor") platformName = PlatformName::HonorNative;
    else if (id == "Xiaomi") platformName = PlatformName::XiaomiNative;
    else if (id == "Huawei") platformName = PlatformName::HuaweiNative;
    else {
        // An id outside the list, an empty one included, is treated as "None".
        platformName = PlatformName::NoneNative;
        PrintLog("传参数错误默认按照白包来进行，，以防报错");
    }
    LogPlatform();
}

void AdManager::VideoCallBack() {
    // Granted once: the callback is cleared before it runs, so a repeated message does nothing.
    auto reward = std::move(callBackAction);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. Doing this
    // before the call also keeps a new callback that the reward itself may store through
    // ShowVideo.
    callBackAction = nullptr;
    if (reward) reward();
}

void AdManager::ShowYuanSheng() {
    if (platform == Platform::Android) {
        if (jo) jo->CallMethod(ChaPing);
    } else {
        PrintLog("当前平台为kestro编辑器，不展示广告----->>>");
    }
}

void AdManager::ShowVideo(std::function<void()> callAction, std::function<void()> /*failAction*/) {
    if (platform == Platform::Android) {
        if (callAction) {
            // One callback is held at a time: a request made before the previous answer replaces
            // the one waiting. It is stored before the call, so that an immediate answer finds it.
            callBackAction = std::move(callAction);
            if (jo) jo->CallMethod(GameVideo);
        }
    } else {
        PrintLog("当前平台为kestro编辑器，直接发放奖励----->>>");
        if (callAction) callAction();
    }
}

void AdManager::QuitGame() {
    if (platform == Platform::Android) {
        if (jo) jo->CallMethod(ExitGame);
    } else {
        Runtime::Current().RequestQuit();
    }
}

void AdManager::ShowPrivacy() {
    PrintLog("隐私政策");
    if (jo) jo->CallMethod(Privacy);
}

void AdManager::ShowMoreGame() {
    PrintLog("联系客服或者更多精彩");
    if (jo) jo->CallMethod(MoreGame);
}

void AdManager::ShowZhuXiao() {
    PrintLog("注销");
    if (jo) jo->CallMethod(ZhuXiao);
}

void AdManager::PrintLog(std::string_view text, LogEnum kind) {
    // The marked-up copy is built only when a coloured case calls this. Debug, info and warn lines
    // all go to the info log and differ by colour alone.
    const auto wrapped = [text](const char* open) { return std::string(open) + std::string(text) + "</color>"; };
    switch (kind) {
        case LogEnum::log: Log::Info(text); break;
        case LogEnum::logDebug: Log::Info(wrapped("<color=#9400D3>")); break;
        case LogEnum::logInfo: Log::Info(wrapped("<color=#F0FFFF>")); break;
        case LogEnum::logWarn: Log::Info(wrapped("<color=#A0522D>")); break;
        case LogEnum::logError: Log::Error(text); break;
    }
}

// True once local time has passed the hour set by Year, Month, Day and Hour. The first field that
// differs decides, and the hour must be greater: with the defaults, 12 March 2026 gives false at
// 18:59 and true at 19:00.
bool AdManager::ShowGG() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 2 become 2026 and 3.
    const int y = local.tm_year + 1900, m = local.tm_mon + 1, d = local.tm_mday;
    if (y != Year) return y > Year;
    if (m != Month) return m > Month;
    if (d != Day) return d > Day;
    return local.tm_hour > Hour;
}

bool AdManager::IsWorkingHours() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    if (local.tm_wday >= 1 && local.tm_wday <= 5) {
        PrintLog("当前时间为工作日上班时间");
        return false;
    }
    return true;
}

}  // namespace zorbin
