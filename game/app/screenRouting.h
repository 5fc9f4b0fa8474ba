#pragma once

// What the application base asks of the screens, without knowing them: the base calls these,
// and their bodies live above the screens in game/routing/, the one place beside the reward
// routing that includes the screens' headers. Engine thread, like the screens themselves; each
// does nothing when the screen it needs is not live.

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace screenRouting {

// --- ads (routing/adHandOver.cpp) ---------------------------------------------------------------

/// Whether a running level lets its banner show now: a result or pause screen is up and no
/// other popup covers it.
[[nodiscard]] bool levelBannerAllowed();
/// The live level asks for its banner after `delaySeconds`, by an action on the level scene, so
/// the call never outlives it.
void handBannerToLevel(float delaySeconds);
/// The live level interface places its banner anew.
void placeLevelBanner();
/// After the interstitial: the map lets go and the level fades in over `fadeSeconds`.
void startLevelAfterInterstitial(float fadeSeconds);
/// Whether a rewarded video is asked for by the map's own shop rather than by a popup or level.
[[nodiscard]] bool videoForMapShop();

// --- the app's return and its leaving (routing/lifecycleRouting.cpp) -------------------------------

/// A running level pauses behind its pause menu and stops its recording.
void pauseRunningLevel();
/// What leaving the running level would keep goes into the store (the app is going to the
/// background, where Android may kill it); a won level saved its results when it was won.
void keepRunningLevel();
/// The hub screen back in front refreshes its coin event, hearts, wheel and gift, and greets a
/// player away `awaySeconds` with the event offer; an open heart popup closes.
void refreshHub(int awaySeconds);
/// The tournament lobby shows a score that has decayed.
void showDecayedTournament();
/// The running level records its state (its interface's record button).
void recordRunningLevel();
/// Before the application goes: the interface and the menus stop their callbacks and actions.
void stopScreens();
/// The first scene the application runs: the main menu; null when it cannot be made.
[[nodiscard]] engine::Scene* firstScene();

// --- the host's news (routing/hostNewsRouting.cpp) -----------------------------------------------------

/// A rewarded video became ready (or went): the first live screen with a video button hears it.
void tellVideoNews(bool available);
/// The ad network is ready: the live menu loads its second stage after `delaySeconds`.
void menuAdsReady(float delaySeconds);
/// Lays the daily reward popup over the running scene at `z`, when it can be made.
void showDailyRewardPopup(engine::Scene& running, int z);

// --- the main menu (routing/menuRouting.cpp) ------------------------------------------------------

/// The main menu's loading forgets the screens it replaced: the world map, the gem shop, the
/// character shop, the level interface and the wheel are no longer live.
void forgetScreensBehindMenu();
/// The rating prompt has gone: the coin display of the screen it lay over ("inGame", else
/// "Mapscene", else "dailyChallengeScene") is refreshed.
void refreshCoinsBehindRating();
/// A new world map, lobby or level scene (the level plays "selectedLevel") for the menu to fade
/// to; null when it cannot be made.
[[nodiscard]] engine::Scene* worldMapScene();
[[nodiscard]] engine::Scene* lobbyScene();
[[nodiscard]] engine::Scene* levelScene();
/// Lays a new subscription offer over `parent` at `z`, when it can be made.
void showSubscriptionOffer(engine::Node& parent, int z);

}  // namespace screenRouting
