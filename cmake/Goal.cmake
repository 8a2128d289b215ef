# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The goal is said once, calc::ratioGoal in calc/calculation.h; what the
# packages, the manual page and the AppStream text say of it is read from
# there: DTI_RATIO_GOAL (0.361) and DTI_GOAL_PERCENT (36.1), and the
# configure runs again when the header changes.
set(_dti_goal_header ${PROJECT_SOURCE_DIR}/calc/calculation.h)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_dti_goal_header})
file(STRINGS ${_dti_goal_header} _dti_goal REGEX "^inline constexpr double ratioGoal = ")
if(NOT _dti_goal MATCHES "^inline constexpr double ratioGoal = ([0-9]+)\\.([0-9]+)[^0-9.]*$")
  message(FATAL_ERROR "calc/calculation.h: no 'inline constexpr double ratioGoal = N.N;' to read the goal from")
endif()
set(DTI_RATIO_GOAL "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")
# The decimal point moved two places: 0.361 -> 36.1, 0.43 -> 43, 0.05 -> 5.
set(_dti_whole ${CMAKE_MATCH_1})
set(_dti_fraction "${CMAKE_MATCH_2}00")
string(SUBSTRING ${_dti_fraction} 0 2 _dti_hundredths)
string(SUBSTRING ${_dti_fraction} 2 -1 _dti_rest)
math(EXPR _dti_percent "${_dti_whole} * 100 + 1${_dti_hundredths} - 100")
string(REGEX REPLACE "0+$" "" _dti_rest "${_dti_rest}")
set(DTI_GOAL_PERCENT ${_dti_percent})
if(_dti_rest)
  string(APPEND DTI_GOAL_PERCENT ".${_dti_rest}")
endif()
message(STATUS "Goal: below ${DTI_GOAL_PERCENT} per cent (calc/calculation.h)")
