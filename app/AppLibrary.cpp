/*
 * Registering this library means registering the content library; nothing else happens here.
 */
#include "app/AppLibrary.h"

#include "content/ContentLibrary.h"

namespace app {

void RegisterAppLibrary() { content::RegisterContentLibrary(); }

}  // namespace app
