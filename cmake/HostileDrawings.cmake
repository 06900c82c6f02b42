# The drawings at the program's limits (scripts/make-hostile-drawings.py), written once for the
# whole build into hostile_drawings_dir: the first folder that includes this file makes the
# target hostile_drawings, every folder that reads the drawings depends on it.
set(hostile_drawings_dir ${PROJECT_BINARY_DIR}/hostile-drawings)
if(NOT TARGET hostile_drawings)
  add_custom_command(OUTPUT ${hostile_drawings_dir}/fan-out.svg
    COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/make-hostile-drawings.py ${hostile_drawings_dir}
    DEPENDS ${PROJECT_SOURCE_DIR}/scripts/make-hostile-drawings.py)
  add_custom_target(hostile_drawings DEPENDS ${hostile_drawings_dir}/fan-out.svg)
endif()
