// Removal of program-group folders, of the shortcut files an earlier
// installation left, and of an installation folder tree.
#pragma once

// Deletes "<start menu>\<module>\<name>" and "<desktop>\<module>\<name>"
// for the names of slots 1 to count.
void old_shortcuts_delete(const char* path_start_menu, const char* path_desktop, const char* module,
                          const char (*names)[51], int count);
// Deletes the entries of a folder whose names do not begin with "." (its
// sub-folders are not removed), then the folder: 1 / 0.
int dir_delete(const char* folder);
// Removes the sub-folders without a dot in their names, depth first, then
// dir_delete's the folder: 1 / 0.
int dir_tree_delete(const char* folder);
// Whether a folder read from the registry may be removed as a whole: it
// exists, has no ".." part, is no drive root, and neither is nor holds one of
// the protected folders (Windows, system, Start menu, desktop ...).
int dir_tree_delete_allowed(const char* folder, const char* const* protected_folders, int count);
