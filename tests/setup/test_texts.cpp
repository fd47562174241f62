// The built-in texts of the uninstaller and the client set-up, compared as
// Windows code page 1252 bytes with the texts below converted by glibc's
// iconv.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "setup/vx_client/client_texts.h"
#include "setup/vx_unins/unins_texts.h"

namespace {

// Converts one UTF-8 text into the bytes expected from the built-in tables. A failed conversion is
// reported as a test failure together with the text, and the caller still gets a string to
// compare.
std::string cp1252(const std::string& utf8) {
  iconv_t cd = iconv_open("CP1252", "UTF-8");
  // iconv_open reports failure by the value -1 cast to its handle type, not by a null pointer.
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  // Code page 1252 uses one byte for each character, so the result is never longer than the UTF-8
  // input. The extra byte gives even an empty text a buffer.
  std::string in = utf8, out(utf8.size() * 2 + 1, '\0');
  // iconv moves both pointers forward and counts both lengths down, so it works on these copies
  // and leaves the strings' own sizes alone.
  char* ip = in.data();
  char* op = out.data();
  size_t il = in.size(), ol = out.size();
  // The value -1 means a malformed sequence, or a character that has no place in code page 1252.
  // Any other value is the number of inexact conversions and is accepted here.
  EXPECT_NE(iconv(cd, &ip, &il, &op, &ol), static_cast<size_t>(-1)) << utf8;
  iconv_close(cd);
  // After the call ol holds the room left over, so the difference is the length written. "Menú"
  // has 5 bytes in UTF-8 and gets a buffer of 11; 4 bytes are written, ol is 7, and the string is
  // cut to 4.
  out.resize(out.size() - ol);
  return out;
}

// One text by its number, in English and Spanish. The strings are UTF-8 as in this source and
// become code page 1252 only when compared.
struct row {
  int id;
  const char* en;
  const char* es;
};

// Rows are looked up by their id, so their order is free. The texts are compared byte for byte,
// spelling and punctuation included, so a change of wording has to be made here and in the
// built-in texts together. The %s places are compared as they stand and are not filled in.
const row k_unins[] = {
    {UNINS_WELCOME, "Welcome to the VORNEX Unistall program. This program will uninstall from your computer the VORNEX module you select.", "Bienvenidos al programa de desinstalación de VORNEX. Este programa desinstalará de su computadora el módulo de VORNEX que usted seleccione."},
    {UNINS_NEXT_HINT, "To go further in the uninstallation process now, click Next or press Enter.", "Para seguir el proceso de desinstalación ahora, seleccione Next o presione Enter."},
    {UNINS_EXIT_HINT, "To Exit without uninstall the module, click Cancel at any time.", "Para Salir sin desinstalar el módulo, seleccione Cancel en cualquier momento."},
    {UNINS_ALL, "Uninstall All", "Desinstalar Todo"},
    {UNINS_CLIENT_ONLY, "Uninstall Client Only", "Desinstalar solo el Cliente"},
    {UNINS_SELECT, "Select the VORNEX module to uninstall", "Seleccionar el módulo de VORNEX a desinstalar"},
    {UNINS_NOT_CURRENT, "%s is not currently registered in this computer", "%s no se encuentra registrado en esta computadora"},
    {UNINS_WARNING, "**WARNING**", "**ATENCION**"},
    {UNINS_INSTALLED_IN, "%s is currently installed in:", "%s se encuentra actualmente instalado en:"},
    {UNINS_FINISH_HINT, "To Uninstall now, click Finish or press Enter.", "Para Desinstalar ahora, seleccione Finish o presione Enter."},
    {UNINS_CANCEL_HINT, "To exit without uninstalling %s, click Cancel.", "Para salir sin desinstalar %s, seleccione Cancel."},
    {UNINS_NOT_REGISTERED, "%s is not registered in this computer", "%s no se encuentra registrado en esta computadora"},
    {UNINS_EXIT_FINISH, "Click Finish, Cancel or press Enter to Exit.", "Seleccione Finish, Cancel o presione Enter para salir."},
    {UNINS_DELETING_FILES, "Deleting Files and Directories", "Borrando Archivos y Directorios"},
    {UNINS_FILES_KEPT, "Installation Files and Directories are not Deleted", "Los Archivos y Directorios de Instalación no son borrados"},
    {UNINS_REGISTRY, "Registry Updating", "Actualizando Registry"},
    {UNINS_SHORTCUTS, "Deleting ShortCuts", "Borrando Atajos"},
    {UNINS_NOT_COMPLETED, ": ** Not Completed **", ": ** Incompleto **"},
    {UNINS_DONE, "%s Correctly uninstalled", "%s Desinstalado correctamente"},
    {UNINS_FAILED, "**Uninstallation Error**", "**Error de Desinstalación**"},
};

// The client has its own ids, even where a text such as "Deleting ShortCuts" is the same as the
// uninstaller's. The line break in CLIENT_WILL_REGISTER is part of the text compared.
const row k_client[] = {
    {CLIENT_WELCOME, "Welcome to the VORNEX Client Setup program.", "Bienvenidos al programa cliente de configuración de VORNEX."},
    {CLIENT_PURPOSE, "The Setup will register in your local computer an VORNEX module installed elsewhere.", "Este programa registrará en su computadora local un módulo de VORNEX instalado en otra máquina."},
    {CLIENT_NEXT_HINT, "To register on your computer now, click Next or press Enter.", "Para registrar en su computadora ahora, seleccione Next o presione Enter."},
    {CLIENT_EXIT_HINT, "To exit Setup without registering the module, click Cancel at any time.", "Para Salir sin registrar el módulo, seleccione Cancel en cualquier momento."},
    {CLIENT_SELECT, "Select the VORNEX module", "Seleccionar el módulo de VORNEX"},
    {CLIENT_ALREADY, "%s already registered at %s", "%s ya registrado en %s"},
    {CLIENT_DIR_LABEL, "Install directory:", "Directorio instalación:"},
    {CLIENT_DIR_HELP, "Specify the Main Installation Directory for the Program. It can be local or network.", "Especifique el Directorio Principal de Instalación para el Programa. Puede ser local o de red."},
    {CLIENT_OVERWRITE, "Previous registration of the same program, if any, will be ovewritten.", "Registración anterior del mismo programa, si presente, será sobreescrita."},
    {CLIENT_DESK_OPTION, "Creates Icons in DeskTop also", "Crea Iconos también en el Escritorio"},
    {CLIENT_UNINS_OPTION, "Creates Uninstall option also", "Crea también opción Desinstalar"},
    {CLIENT_NO_DIR, "No such directory: %s", "Este directorio no existe: %s"},
    {CLIENT_WILL_REGISTER, "%s will be registered to:\n%s", "%s será registrado en:\n%s"},
    {CLIENT_FINISH_HINT, "To register on your computer now, click Finish or press Enter.", "Para registrar en su computadora ahora, seleccione Finish o presione Enter."},
    {CLIENT_CANCEL_HINT, "To exit Setup without registering %s, click Cancel.", "Para salir sin registrar %s, seleccione Cancel."},
    {CLIENT_DELETING_SHORTCUTS, "Deleting ShortCuts", "Borrando Atajos"},
    {CLIENT_UPDATING_REGISTRY, "Updating Registry", "Actualizando Registry"},
    {CLIENT_UPDATING_SHORTCUTS, "Updating ShortCuts", "Actualizando Atajos"},
    {CLIENT_START_MENU_SHORTCUTS, "Updating ShortCuts in Start Menu", "Actualizando Atajos en Menú Inicio"},
    {CLIENT_DONE, "%s Correctly registered", "%s Instalado correctamente"},
    {CLIENT_FAILED, "**Installation Error**", "**Error de Instalación**"},
    {CLIENT_LABEL_DATA, "Data Base", "Base de Datos"},
    {CLIENT_LABEL_DOC, "Documentation", "Documentación"},
    {CLIENT_LABEL_GRAPHIC, "Graphic", "Gráfico"},
    {CLIENT_LABEL_UNINS, "Uninstall", "Desinstalar"},
    {CLIENT_WARNING, "**WARNING**", "**ATENCION**"},
};

TEST(Texts, UninstallerAsCp1252) {
  // A text added to the uninstaller without a row here fails at once. Keep one row for each id,
  // because the count alone cannot tell a doubled row from a missing one.
  ASSERT_EQ(sizeof k_unins / sizeof k_unins[0], static_cast<size_t>(UNINS_TEXT_COUNT));
  for (const row& r : k_unins) {
    // The right side is a std::string, so contents are compared and not addresses. EXPECT lets the
    // loop go on, and one run shows every row that differs.
    EXPECT_EQ(unins_text('E', r.id), cp1252(r.en));
    EXPECT_EQ(unins_text('S', r.id), cp1252(r.es));
    // The language letter P gets the Spanish texts, so no third column is needed.
    EXPECT_EQ(unins_text('P', r.id), cp1252(r.es));
  }
}

TEST(Texts, ClientSetupAsCp1252) {
  // The same rule holds for the client: the table must grow together with CLIENT_TEXT_COUNT.
  ASSERT_EQ(sizeof k_client / sizeof k_client[0], static_cast<size_t>(CLIENT_TEXT_COUNT));
  for (const row& r : k_client) {
    EXPECT_EQ(client_text('E', r.id), cp1252(r.en));
    // Only E and S are checked for the client; what it returns for other letters is not fixed by
    // this test.
    EXPECT_EQ(client_text('S', r.id), cp1252(r.es));
  }
}

}  // namespace
