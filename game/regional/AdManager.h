#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace zorbin {

class AndroidActivity;

// The bridge to the platform side on Android: interstitials every 30 s and at menu buttons,
// rewarded video, the channel's privacy, more-games and account-cancellation pages, quitting.
// Outside Android it mostly logs what it would do.
class AdManager final : public Component {
public:
    enum class Platform : int32_t { Kestro = 0, Android = 1 };
    enum class PlatformName : int32_t {
        Kestro = 0, NoneNative = 1, VivoNative = 2, OppoNative = 3, HonorNative = 4, XiaomiNative = 5, HuaweiNative = 6
    };
    enum class LogEnum : int32_t { log = 0, logDebug = 1, logInfo = 2, logWarn = 3, logError = 4 };

    static constexpr const char* ADManager = "ADManager";
    static constexpr const char* InitInter = "InitInter";
    static constexpr const char* SetNativePlatform = "SetNativePlatform";
    static constexpr const char* GameVideo = "GameVideo";
    static constexpr const char* ChaPing = "ShowChaPing";
    static constexpr const char* Privacy = "Privacy";
    static constexpr const char* MoreGame = "MoreGame";
    static constexpr const char* ZhuXiao = "ZhuXiao";
    static constexpr const char* ExitGame = "ExitGame";
    static constexpr float kInterstitialInterval = 30.0f;

    // The one bridge, made on first use and kept across scene loads.
    static AdManager* instance();

    void Awake() override;
    void Start() override;

    void ShowYuanSheng();
    void ShowVideo(std::function<void()> callAction, std::function<void()> failAction);
    void QuitGame();
    void ShowPrivacy();
    void ShowMoreGame();
    void ShowZhuXiao();
    // Messages from the platform side.
    void GetNativePlatform(const std::string& id);
    void VideoCallBack();

    // Plain lines take no copy: the interstitial's line is written every 30 s, in menus too.
    static void PrintLog(std::string_view text, LogEnum kind = LogEnum::log);
    bool ShowGG() const;
    bool IsWorkingHours() const;

    bool isADShow = true;
    bool isBanner = true;
    std::string privacyPrefab;  // the consent screen's template, handed over at start-up
    std::function<void()> callBackAction;
    std::function<void()> failBackAction;
    AndroidActivity* jo = nullptr;
    Platform platform = Platform::Kestro;
    PlatformName platformName = PlatformName::Kestro;
    int32_t Year = 2026, Month = 3, Day = 12, Hour = 18;

private:
    void IsNativePlatform();
    void LogPlatform() const;
    Routine RepeatInterstitial();
};

}  // namespace zorbin
