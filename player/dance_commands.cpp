// The dance room and the sound in the player: the tracks, playing and stopping
// one, and what sounds.
#include <ostream>

#include "activities/dance/dance_room_manager.h"
#include "activities/sound/music_manager.h"
#include "framework/data/local_data_manager.h"
#include "platform/engine/audio/audio.h"
#include "platform/engine/core/format.h"
#include "platform/engine/physics/physics_step.h"
#include "player/arguments.h"
#include "player/commands.h"
#include "player/registry.h"

namespace {

// Every command that needs the room goes through here. On null the error is already printed, so
// callers return false without a message of their own. The status line asks for the instance
// itself, because there a missing room is an ordinary answer and not an error.
DanceRoomManager* Room(PlayerContext& ctx) {
    DanceRoomManager* room = DanceRoomManager::Instance();
    if (!room)
        ctx.err << "norra: the dance room is not loaded (it comes with the app view: enter-app)\n";
    return room;
}

// One line per track. The star goes to the track whose own index equals the room's current one;
// the others get two spaces, so the columns stay aligned. Indexes below kBuiltInTracks count as
// built in, the rest as imported.
void PrintTrack(PlayerContext& ctx, const DanceRoomManager& room, const DanceData& t) {
    ctx.out << "  " << t.index << (t.index == room.currentDanceIndex ? " *" : "  ") << " "
            << (t.index < DanceData::kBuiltInTracks ? "built in" : "imported") << ", "
            << t.totalFrame << " frames at " << t.frameRate << "/s, ";
    // A track that cannot play shows just the first of its errors. With no error recorded it says
    // "not read", so the line never ends without a reason.
    if (t.Playable())
        ctx.out << "playable\n";
    else
        ctx.out << "cannot play: " << (t.errors.empty() ? "not read" : t.errors.front()) << "\n";
}

bool DanceList(PlayerContext& ctx) {
    DanceRoomManager* room = Room(ctx);
    if (!room) return false;
    ctx.out << "dance tracks (" << room->danceDatas.size() << ", * plays):\n";
    for (auto& [key, track] : room->danceDatas) PrintTrack(ctx, *room, *track);
    return true;
}

// Chooses the track first, then either feeds it to the open room or opens the room, and last looks
// at the player object to see whether it dances. A track that cannot play is still a command
// carried out: it prints "cannot play" and returns true. False is kept for a missing room or a bad
// argument.
bool DancePlay(PlayerContext& ctx, const std::string& arg) {
    DanceRoomManager* room = Room(ctx);
    if (!room) return false;
    int key = 0;
    // The size is made signed before 1 is taken off, so an empty list gives -1 and not a huge
    // unsigned number. With five tracks the last key is 4. The check below relies on the keys
    // running from 0 without gaps, since the same number is later looked up with at().
    const long long last = static_cast<long long>(room->danceDatas.size()) - 1;
    if (!WholeArg(ctx, "the track", arg, 0, last, &key)) return false;
    // Set before the room is updated or shown, so that whatever reads the current index from there
    // on finds the new track.
    room->currentDanceIndex = key;
    if (room->danceUIManager) {
        // The room's UI counts from one where the tracks count from zero: track 0 is data index 1
        // and page 1. Both are set together so that the page on view matches the chosen track.
        room->danceUIManager->CurrentDataIndex = key + 1;
        room->danceUIManager->ShowPage(key + 1);
    }
    bool ok = true;
    // An open room is handed the new track's data directly and reports whether it took it. A
    // closed room is opened instead; that call gives no result here, so `ok` stays true and the
    // checks below decide.
    if (DanceRoomManager::IsInDanceRoom)
        ok = room->UpdateDanceDate(*room->danceDatas.at(key));
    else
        room->ShowDanceRoom();
    // Fetched after the update or the opening, so the state read belongs to the new track. It may
    // be null, which counts as not playing, as does a track of zero frames.
    const UpdateModlePos* play = room->updateModlePos.get();
    ok = ok && play && play->GetIsDancing() && play->TotalFrame > 0;
    ctx.out << "dance: track " << key << (ok ? " plays" : " cannot play") << "\n";
    return true;
}

const PlayerCommand kDance("dance",
                           "dance list | dance play N | dance stop: the dance room's tracks; plays "
                           "track N; closes the room",
                           [](PlayerContext& ctx, const std::vector<std::string>& args) {
                               // The count is tested before args[0] is read, so a bare "dance" is
                               // not an out-of-range access. Extra words fail every form too:
                               // "dance list 2" ends at the error line below.
                               if (args.size() == 1 && args[0] == "list") return DanceList(ctx);
                               if (args.size() == 2 && args[0] == "play")
                                   return DancePlay(ctx, args[1]);
                               if (args.size() == 1 && args[0] == "stop") {
                                   DanceRoomManager* room = Room(ctx);
                                   if (!room) return false;
                                   // An import in progress keeps the room open. The command
                                   // explains this and still returns true, because it was
                                   // understood and answered.
                                   if (room->IsDecodingData) {
                                       ctx.out << "dance: an import runs; the room stays open\n";
                                       return true;
                                   }
                                   room->HideDanceRoom();
                                   ctx.out << "dance: the room is closed\n";
                                   return true;
                               }
                               ctx.err << "norra: dance needs list, play N or stop\n";
                               return false;
                           });

// Shared by the sound command and the MusicManager status, so both show the same text. The first
// line is built in pieces: each path below must end it with a newline.
void PrintSound(PlayerContext& ctx) {
    ctx.out << "  sound: " << (MusicManager::SoundOn() ? "on" : "off") << ", device "
            << engine::Audio::Device().Name();
    MusicManager* m = MusicManager::Instance();
    if (!m) {
        ctx.out << ", no sound manager\n";
        return;
    }
    std::string playing;
    // Sources that are not playing are left out. Each entry starts with its own newline and deeper
    // indent, so the list hangs below the "playing:" heading. A source without a clip shows an
    // empty name in place of a null access.
    for (auto& [field, source] : m->Sources()) {
        if (!source->isPlaying()) continue;
        playing += "\n    " + field + " " + (source->clip() ? source->clip()->name : "") +
                   " volume " + engine::FloatText(source->volume()) +
                   (source->loop ? " loop" : " once");
    }
    // An empty string means no source was playing. Otherwise the closing newline is added here,
    // after the last entry, because the entries carry only leading ones.
    ctx.out << (playing.empty() ? ", nothing playing\n" : ", playing:" + playing + "\n");
}

const PlayerCommand kSound("sound",
                           "sound [on|off]: what sounds now; switches all sound on or off (stored)",
                           [](PlayerContext& ctx, const std::vector<std::string>& args) {
                               if (args.size() == 1 && (args[0] == "on" || args[0] == "off")) {
                                   // Tested before Instance() is used, because the switch is
                                   // stored in that record and without it there is nowhere to keep
                                   // the choice.
                                   if (!LocalDataManager::IsInit()) {
                                       ctx.err << "norra: the local data record is not loaded\n";
                                       return false;
                                   }
                                   LocalDataManager::Instance()->SetMusicEnable(args[0] == "on");
                                   ctx.out << "sound: " << args[0] << "\n";
                                   return true;
                               }
                               // Reached with any arguments other than a single on or off, such as
                               // "sound loud" or "sound on off". With none at all the command only
                               // reports and changes nothing.
                               if (!args.empty()) {
                                   ctx.err << "norra: sound takes nothing, on or off\n";
                                   return false;
                               }
                               PrintSound(ctx);
                               return true;
                           });

const PlayerStatus kSoundStatus("MusicManager", [](PlayerContext& ctx) { PrintSound(ctx); });

const PlayerStatus kDanceStatus("DanceRoomManager", [](PlayerContext& ctx) {
    DanceRoomManager* room = DanceRoomManager::Instance();
    if (!room) {
        ctx.out << "  dance room: not loaded\n";
        return;
    }
    ctx.out << "  dance room: " << (DanceRoomManager::IsInDanceRoom ? "open" : "closed") << ", "
            << room->danceDatas.size() << " tracks, track " << room->currentDanceIndex;
    // The frame counter is printed only when the player object exists; the line goes on with the
    // physics step either way.
    if (const UpdateModlePos* p = room->updateModlePos.get())
        ctx.out << (p->GetIsDancing() ? ", dancing" : ", still") << ", frame " << p->CurrentFrame
                << "/" << p->TotalFrame;
    ctx.out << ", physics step " << engine::FloatText(engine::PhysicsStep::Get()) << " s"
            << (room->IsDecodingData ? ", importing" : "") << "\n";
});

}  // namespace

// The commands and status entries above are visible only inside this source, so this function is
// what puts them in the registry. A new one has to be added here as well, or the player will not
// know it.
void RegisterDanceCommands() {
    PlayerRegistry::Add(kDance);
    PlayerRegistry::Add(kSound);
    PlayerRegistry::AddStatus(kSoundStatus);
    PlayerRegistry::AddStatus(kDanceStatus);
}
