// The uninstaller's built-in texts, English (0) and Spanish (1), in the
// Windows code page 1252.
#pragma once

enum unins_text {
  UNINS_WELCOME,
  UNINS_NEXT_HINT,
  UNINS_EXIT_HINT,
  UNINS_ALL,
  UNINS_CLIENT_ONLY,
  UNINS_SELECT,
  UNINS_NOT_CURRENT,
  UNINS_WARNING,
  UNINS_INSTALLED_IN,
  UNINS_FINISH_HINT,
  UNINS_CANCEL_HINT,
  UNINS_NOT_REGISTERED,
  UNINS_EXIT_FINISH,
  UNINS_DELETING_FILES,
  UNINS_FILES_KEPT,
  UNINS_REGISTRY,
  UNINS_SHORTCUTS,
  UNINS_NOT_COMPLETED,
  UNINS_DONE,
  UNINS_FAILED,
  UNINS_TEXT_COUNT
};

extern const char* const k_unins_texts[2][UNINS_TEXT_COUNT];
// The text of a language letter: E English; S and P Spanish.
const char* unins_text(char lang, int which);
