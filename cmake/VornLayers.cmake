# The program's components and what each may use: the one table of the layers. vorn_add_component links a
# component to exactly these, and the include check (cmake/CheckLayers.cmake, run as a test) fails when a
# file includes a header of a component outside its row. Rows go from the bottom up; a component may name
# only components of the rows above it. The Java bridge lies below the application object, which owns its
# Java peer; the bridge reaches the program only through the calls the program registers with it. In the
# window model the fonts and pictures lie below the canvas, and the canvas and the screen's services below
# the window object, which sees them whole; they see a window as the application layer's window base. The
# control base lies above the skins, which a control chooses and paints with, and below the form, which
# holds its controls as control-base objects and is their host.
# The control painter lies on the skins and the canvases, below the control base and every control that
# paints through it.
set(VORN_LAYERS
  "general:"
  "datastrm:general"
  "thintcp:datastrm general"
  "drawkit:general"
  "applic:drawkit thintcp datastrm general"
  "cfont:applic drawkit datastrm general"
  "inusepic:cfont applic drawkit datastrm general"
  "guiObjects:inusepic cfont applic drawkit datastrm general"
  "window:guiObjects inusepic cfont applic drawkit datastrm general"
  "graphs:window guiObjects inusepic cfont applic drawkit datastrm general"
  "PrintingCanvas:cfont inusepic graphs guiObjects window applic drawkit datastrm general"
  "skins:PrintingCanvas cfont inusepic graphs guiObjects window applic drawkit datastrm general"
  "painter:skins PrintingCanvas cfont inusepic graphs guiObjects window applic drawkit datastrm general"
  "controlbase:painter skins PrintingCanvas cfont inusepic graphs guiObjects window applic drawkit datastrm general"
  "form:controlbase skins PrintingCanvas cfont inusepic graphs guiObjects window applic drawkit datastrm general"
  "control:form controlbase painter skins PrintingCanvas cfont inusepic graphs guiObjects window applic drawkit datastrm general"
  "dock:control form controlbase painter skins PrintingCanvas cfont inusepic graphs guiObjects window applic drawkit datastrm general"
  "scroll:control form controlbase painter skins PrintingCanvas cfont inusepic graphs guiObjects window applic drawkit datastrm general"
  "list:scroll control form controlbase painter skins PrintingCanvas cfont inusepic graphs guiObjects window applic drawkit datastrm general"
  "textedit:scroll control form controlbase painter skins PrintingCanvas cfont inusepic graphs guiObjects window applic drawkit datastrm general"
  "combo:textedit list scroll control form controlbase painter skins PrintingCanvas cfont inusepic graphs guiObjects window applic drawkit datastrm general"
  "codeedit:control form controlbase painter skins PrintingCanvas cfont inusepic graphs guiObjects window applic drawkit datastrm general"
  "editmask:textedit control form controlbase painter skins PrintingCanvas cfont inusepic graphs guiObjects window applic drawkit datastrm general"
  "RichText:textedit control form controlbase painter skins PrintingCanvas cfont inusepic graphs guiObjects window applic drawkit datastrm general"
  "table:editmask textedit list scroll control form controlbase painter skins PrintingCanvas cfont inusepic graphs guiObjects window applic drawkit datastrm general"
  "vorn:combo table RichText editmask codeedit textedit list scroll dock control form controlbase painter skins PrintingCanvas cfont inusepic graphs guiObjects window applic drawkit thintcp datastrm general"
)

# The library target of a component ("general" is a keyword of target_link_libraries).
function(vorn_component_target component out)
  if(component STREQUAL "general")
    set(${out} vorngeneral PARENT_SCOPE)
  elseif(component STREQUAL "vorn")
    set(${out} vornstart PARENT_SCOPE)
  else()
    set(${out} ${component} PARENT_SCOPE)
  endif()
endfunction()

# The components a component may use, from its row.
function(vorn_component_uses component out)
  foreach(row IN LISTS VORN_LAYERS)
    string(REGEX REPLACE ":.*" "" name "${row}")
    if(name STREQUAL component)
      string(REGEX REPLACE "^[^:]*:" "" uses "${row}")
      separate_arguments(uses UNIX_COMMAND "${uses}")
      set(${out} ${uses} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "Component ${component} has no row in VORN_LAYERS")
endfunction()
