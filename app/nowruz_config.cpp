/*
 * Builds the configuration record that main() passes to the engine's main loop: program identity,
 * window title and icon, the scene table, and the option list grouped under headings by the scenes
 * that read them. A lambda fills the record on the first call, and later calls return a reference
 * to the same constant object. Scenes and options are plain data here, so this code neither opens
 * a scene nor parses an argument.
 */
#include "app/nowruz_config.h"

namespace app {

const eng::AppConfig& nowruz_config() {
  // A function-local static is initialised once, even if several threads make the first call
  // together, and the returned reference stays valid until statics are destroyed at exit.
  static const eng::AppConfig config = [] {
    eng::AppConfig c;
    c.program = "nowruz";
    c.version = NOWRUZ_VERSION;
    c.summary =
        "The palace terrace of Persepolis in real-time 3D, on the festival day of Nowruz and as its ruins stand today.";
    c.title = "Persepolis \u2014 Nowruz";
    c.icon = "assets/icons/nowruz.png";
    // Each pair is a short scene name followed by a path written without a file extension.
    c.scenes = {
        {"overview", "scripts/overview/overview"},
        {"walk", "scripts/main"},
        {"gallery", "scripts/kit_gallery"},
    };
    // Repeats a name from the scenes list above, so renaming that entry means changing both.
    c.default_scene = "overview";
    // What each scene reads from the command line.
    c.scene_options = {
        {"Overview options",
         {
             {"--lang=", "CODE", "interface language for this run, en, fa or ja (not saved)"},
             {"--paint=0", "", "start with the buildings unpainted"},
             {"--ui-scale=", "FACTOR", "interface size, 0.5 to 3 (default: the settings file's [ui] scale, else 1)"},
             {"--simtime=", "SECONDS", "set the crowds' simulation clock"},
             {"--ov=", "LINE", "capture one view: x,y,z,yaw,pitch,distance,png[,frames[,hour]]"},
             {"--ovs=", "FILE", "capture every view line of a text file"},
             {"--followshot=", "PNG[,FRAMES]", "follow a delegation, capture one picture and quit"},
             {"--tourshots=", "DIR", "capture every stop of the guided tour into DIR and quit"},
             {"--tourshot=", "STOP,PNG[,FRAMES]", "capture one stop of the guided tour and quit"},
             {"--ui", "", "view captures: keep the interface shown"},
             {"--now", "", "view captures: show today's ruins"},
             {"--quiz", "", "view captures: start the quiz first"},
             {"--about", "", "view captures: open the About panel first"},
             {"--info=", "ID", "view captures: open the information panel of place ID first"},
             {"--split", "", "view captures: print the frame's cost by class of content after each"},
             {"--frametime=", "N", "view captures: time N more frames after each, by pass"},
         }},
        {"Walk-through options",
         {
             {"--sdfgi", "", "dynamic global illumination (desktop renderer)"},
             {"--noshadow", "", "the sun casts no shadows"},
             {"--noveg", "", "no vegetation"},
             {"--probetest", "", "add the test column in the hall"},
         }},
        {"Walk-through and kit gallery options",
         {
             {"--shot=", "LINE", "capture one shot line"},
             {"--shots=", "FILE", "capture every shot line of a text file"},
         }},
    };
    return c;
  }();
  return config;
}

}  // namespace app
