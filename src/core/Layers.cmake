# The core's layers, lowest first: one row per folder of src/core, then the layers it stands on.
# A folder's files may include from its own folder, from the layers it names, and from the
# layers those stand on, never from a row further down this table, so dependencies run one way.
# The build makes each row a static library, core_<folder>, linked to the layers it names;
# tests/layers/check_layers.cmake checks every #include in src/core against this same table.
# A new folder is one new row, below every layer it uses.
set(TUTOR_CORE_LAYERS
  "base"                              # text and file helpers, no dependencies
  "app        base"                   # settings, log and messages, paths, start-up
  "content    app"                    # lesson files, cipher, numbers, random source, media names
  "catalogue  app"                    # the lesson catalogue
  "sound      app"                    # sound types, feedback sounds, wave files, recording
  "layout     base"                   # where windows, tips and boxes go, and how big
  "review     base"                   # spaced review: grading trials, the schedule rule, spacing in a lesson
  "guidance   app"                    # tips, cue cards, hover hints, instructions
  "diagnosis  app"                    # what kind of error a typed answer is
  "clients    content diagnosis"      # clients, their list and progress records, reports
  "engine     catalogue content sound diagnosis" # the lesson session and its exercises
  "menu       engine layout"           # the main menu: lessons on offer, what starts, its settings
  "history    engine clients review"   # every exercise a client did, kept for the progress screen
  "reviewlesson history"               # the spaced review as a lesson: due items from their own lesson files
  "maker      catalogue clients sound" # lessons a therapist makes for one client, and sharing them
)
