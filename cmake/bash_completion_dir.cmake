# RINGLORE_BASH_COMPLETION_DIR: where the bash completion is installed,
# relative to the install prefix. bash-completion's pkg-config file names
# its folder under its own prefix (/usr/share/bash-completion/completions);
# the same folder under our prefix is one its loader also searches (through
# XDG_DATA_DIRS, or ~/.local/share for --prefix ~/.local).
set(default_dir ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_get_variable(completions_dir bash-completion completionsdir)
  pkg_get_variable(completions_prefix bash-completion prefix)
  if(completions_dir AND completions_prefix)
    file(RELATIVE_PATH relative_dir ${completions_prefix} ${completions_dir})
    if(NOT relative_dir MATCHES "^\\.\\.")
      set(default_dir ${relative_dir})
    endif()
  endif()
endif()
set(RINGLORE_BASH_COMPLETION_DIR ${default_dir} CACHE STRING
    "Folder of the bash completion, relative to the install prefix")
