# The folders of the Qt layer, lowest first: each stands only on the folders it names (and on the
# whole core and Qt). The build makes one library per row and links it to those; the check in
# tests/layers fails on an include that goes anywhere else.
set(TUTOR_UI_LAYERS
  "platform"                          # Qt answers to the core's ports, text, layout, speech
  "dialogs    platform"               # boxes and small windows, and the sound adapters that open them
  "screens    dialogs platform"       # the program's screens
  "app        screens dialogs platform" # the program: its services, its first screen
)
