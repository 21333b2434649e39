// The slots that the form's controls reach by name: every button and slider has one, and each
// hands its number to the form's dispatchers.
#include "settingform.h"

// Qt matches names of the form on_object_signal to the form's controls, so renaming a control or a
// slot alone breaks the link without a compile error. The slots hold no state and decide nothing.
// Button numbers go to buttonClicked, which offers them to keypadCode first, then tests number
// ranges, then a switch. Slider numbers go to sliderChanged together with the new value. The
// number passed must equal the one in the control's name, because the dispatchers compute row and
// parameter numbers from it.
void SettingForm::on_pushButton_2_clicked() { buttonClicked(2); }
void SettingForm::on_pushButton_3_clicked() { buttonClicked(3); }
void SettingForm::on_pushButton_4_clicked() { buttonClicked(4); }
void SettingForm::on_pushButton_5_clicked() { buttonClicked(5); }
void SettingForm::on_pushButton_6_clicked() { buttonClicked(6); }
// The sequence goes from 6 straight to 8, so a button's number comes from its name and not from
// its place in this list.
void SettingForm::on_pushButton_8_clicked() { buttonClicked(8); }
void SettingForm::on_pushButton_9_clicked() { buttonClicked(9); }
void SettingForm::on_pushButton_10_clicked() { buttonClicked(10); }
void SettingForm::on_pushButton_11_clicked() { buttonClicked(11); }
// Besides a press by the technician, the back keys 66, 79 and 140 call click() on this button. The
// menu is therefore reopened through the same path, including its fresh read of the parameters.
void SettingForm::on_pushButton_12_clicked() { buttonClicked(12); }
// 13 and 14 share a case: the test n == 14 decides between the basic view of page A (13) and the
// complete one (14).
void SettingForm::on_pushButton_13_clicked() { buttonClicked(13); }
void SettingForm::on_pushButton_14_clicked() { buttonClicked(14); }
// Opens the counters page, which openMenu offers only when flags.showCounters is set.
void SettingForm::on_pushButton_15_clicked() { buttonClicked(15); }
// Toggles parameter 0 between 0 and 1 in the form's copy. The other rows of page A are shown or
// hidden with it, and keys 17 and 18 appear so that the change can be undone or written.
void SettingForm::on_pushButton_16_clicked() { buttonClicked(16); }
// 17 requests a read of the parameters from index 0, while 18 requests a write of parameter 0
// alone.
void SettingForm::on_pushButton_17_clicked() { buttonClicked(17); }
void SettingForm::on_pushButton_18_clicked() { buttonClicked(18); }
// 19 only brings up its two answer keys: 21 hides them again and 22 raises the command request.
// One press of 19 therefore sends nothing.
void SettingForm::on_pushButton_19_clicked() { buttonClicked(19); }
void SettingForm::on_pushButton_21_clicked() { buttonClicked(21); }
void SettingForm::on_pushButton_22_clicked() { buttonClicked(22); }
// From here to 64 the buttons are the step keys of page A, in pairs: odd is minus, even is plus.
// 23 gives (23 - 21) / 2 = 1 and 24 gives (24 - 22) / 2 = 1, so both step parameter 1.
void SettingForm::on_pushButton_23_clicked() { buttonClicked(23); }
void SettingForm::on_pushButton_24_clicked() { buttonClicked(24); }
void SettingForm::on_pushButton_25_clicked() { buttonClicked(25); }
void SettingForm::on_pushButton_26_clicked() { buttonClicked(26); }
void SettingForm::on_pushButton_27_clicked() { buttonClicked(27); }
void SettingForm::on_pushButton_28_clicked() { buttonClicked(28); }
void SettingForm::on_pushButton_29_clicked() { buttonClicked(29); }
void SettingForm::on_pushButton_30_clicked() { buttonClicked(30); }
void SettingForm::on_pushButton_31_clicked() { buttonClicked(31); }
void SettingForm::on_pushButton_32_clicked() { buttonClicked(32); }
void SettingForm::on_pushButton_33_clicked() { buttonClicked(33); }
void SettingForm::on_pushButton_34_clicked() { buttonClicked(34); }
void SettingForm::on_pushButton_35_clicked() { buttonClicked(35); }
void SettingForm::on_pushButton_36_clicked() { buttonClicked(36); }
void SettingForm::on_pushButton_37_clicked() { buttonClicked(37); }
void SettingForm::on_pushButton_38_clicked() { buttonClicked(38); }
void SettingForm::on_pushButton_39_clicked() { buttonClicked(39); }
void SettingForm::on_pushButton_40_clicked() { buttonClicked(40); }
void SettingForm::on_pushButton_41_clicked() { buttonClicked(41); }
void SettingForm::on_pushButton_42_clicked() { buttonClicked(42); }
void SettingForm::on_pushButton_43_clicked() { buttonClicked(43); }
void SettingForm::on_pushButton_44_clicked() { buttonClicked(44); }
void SettingForm::on_pushButton_45_clicked() { buttonClicked(45); }
void SettingForm::on_pushButton_46_clicked() { buttonClicked(46); }
void SettingForm::on_pushButton_47_clicked() { buttonClicked(47); }
void SettingForm::on_pushButton_48_clicked() { buttonClicked(48); }
void SettingForm::on_pushButton_49_clicked() { buttonClicked(49); }
void SettingForm::on_pushButton_50_clicked() { buttonClicked(50); }
void SettingForm::on_pushButton_51_clicked() { buttonClicked(51); }
void SettingForm::on_pushButton_52_clicked() { buttonClicked(52); }
void SettingForm::on_pushButton_53_clicked() { buttonClicked(53); }
void SettingForm::on_pushButton_54_clicked() { buttonClicked(54); }
void SettingForm::on_pushButton_55_clicked() { buttonClicked(55); }
void SettingForm::on_pushButton_56_clicked() { buttonClicked(56); }
void SettingForm::on_pushButton_57_clicked() { buttonClicked(57); }
void SettingForm::on_pushButton_58_clicked() { buttonClicked(58); }
void SettingForm::on_pushButton_59_clicked() { buttonClicked(59); }
void SettingForm::on_pushButton_60_clicked() { buttonClicked(60); }
void SettingForm::on_pushButton_61_clicked() { buttonClicked(61); }
void SettingForm::on_pushButton_62_clicked() { buttonClicked(62); }
void SettingForm::on_pushButton_63_clicked() { buttonClicked(63); }
// Last step key of page A: 64 is even, so it is a plus, and (64 - 22) / 2 = 21 is the last
// parameter with a slider on that page.
void SettingForm::on_pushButton_64_clicked() { buttonClicked(64); }
void SettingForm::on_pushButton_65_clicked() { buttonClicked(65); }
// Back from page A: hides the page, then clicks button 12 to reopen the menu.
void SettingForm::on_pushButton_66_clicked() { buttonClicked(66); }
void SettingForm::on_pushButton_67_clicked() { buttonClicked(67); }
// 68 requests a read of the parameters and 69 a write, both from index 0. Either press hides the
// two keys until the next change on the page.
void SettingForm::on_pushButton_68_clicked() { buttonClicked(68); }
void SettingForm::on_pushButton_69_clicked() { buttonClicked(69); }
// 70 to 78 ask for the reset of one counter each. 70 hides itself and shows 70 + 10 = 80 to cancel
// and 70 + 19 = 89 to confirm.
void SettingForm::on_pushButton_70_clicked() { buttonClicked(70); }
void SettingForm::on_pushButton_71_clicked() { buttonClicked(71); }
void SettingForm::on_pushButton_72_clicked() { buttonClicked(72); }
void SettingForm::on_pushButton_73_clicked() { buttonClicked(73); }
void SettingForm::on_pushButton_74_clicked() { buttonClicked(74); }
void SettingForm::on_pushButton_75_clicked() { buttonClicked(75); }
void SettingForm::on_pushButton_76_clicked() { buttonClicked(76); }
void SettingForm::on_pushButton_77_clicked() { buttonClicked(77); }
void SettingForm::on_pushButton_78_clicked() { buttonClicked(78); }
void SettingForm::on_pushButton_79_clicked() { buttonClicked(79); }
// 80 to 88 cancel a counter reset: the row is n - 79, so 80 is row 1 and 88 is row 9, and the row
// returns to its single reset key.
void SettingForm::on_pushButton_80_clicked() { buttonClicked(80); }
void SettingForm::on_pushButton_81_clicked() { buttonClicked(81); }
void SettingForm::on_pushButton_82_clicked() { buttonClicked(82); }
void SettingForm::on_pushButton_83_clicked() { buttonClicked(83); }
void SettingForm::on_pushButton_84_clicked() { buttonClicked(84); }
void SettingForm::on_pushButton_85_clicked() { buttonClicked(85); }
void SettingForm::on_pushButton_86_clicked() { buttonClicked(86); }
void SettingForm::on_pushButton_87_clicked() { buttonClicked(87); }
void SettingForm::on_pushButton_88_clicked() { buttonClicked(88); }
// 89 to 97 confirm a counter reset: the row is n - 88, so 89 is row 1 and 97 is row 9. Besides
// restoring the row's keys, these set the reset request and disable the form.
void SettingForm::on_pushButton_89_clicked() { buttonClicked(89); }
void SettingForm::on_pushButton_90_clicked() { buttonClicked(90); }
void SettingForm::on_pushButton_91_clicked() { buttonClicked(91); }
void SettingForm::on_pushButton_92_clicked() { buttonClicked(92); }
void SettingForm::on_pushButton_93_clicked() { buttonClicked(93); }
void SettingForm::on_pushButton_94_clicked() { buttonClicked(94); }
void SettingForm::on_pushButton_95_clicked() { buttonClicked(95); }
void SettingForm::on_pushButton_96_clicked() { buttonClicked(96); }
void SettingForm::on_pushButton_97_clicked() { buttonClicked(97); }
// 98 opens page B with bank 1 and 99 opens the same page with bank 2. The controls are shared, so
// the bank decides which parameters they edit.
void SettingForm::on_pushButton_98_clicked() { buttonClicked(98); }
void SettingForm::on_pushButton_99_clicked() { buttonClicked(99); }
// From here to 139 the buttons are page B's step keys, with the parity the other way round from
// page A: even is minus, odd is plus. 100 and 101 both give row (n - 100) / 2 = 0.
void SettingForm::on_pushButton_100_clicked() { buttonClicked(100); }
void SettingForm::on_pushButton_101_clicked() { buttonClicked(101); }
void SettingForm::on_pushButton_102_clicked() { buttonClicked(102); }
void SettingForm::on_pushButton_103_clicked() { buttonClicked(103); }
void SettingForm::on_pushButton_104_clicked() { buttonClicked(104); }
void SettingForm::on_pushButton_105_clicked() { buttonClicked(105); }
void SettingForm::on_pushButton_106_clicked() { buttonClicked(106); }
void SettingForm::on_pushButton_107_clicked() { buttonClicked(107); }
void SettingForm::on_pushButton_108_clicked() { buttonClicked(108); }
void SettingForm::on_pushButton_109_clicked() { buttonClicked(109); }
void SettingForm::on_pushButton_110_clicked() { buttonClicked(110); }
void SettingForm::on_pushButton_111_clicked() { buttonClicked(111); }
void SettingForm::on_pushButton_112_clicked() { buttonClicked(112); }
void SettingForm::on_pushButton_113_clicked() { buttonClicked(113); }
void SettingForm::on_pushButton_114_clicked() { buttonClicked(114); }
void SettingForm::on_pushButton_115_clicked() { buttonClicked(115); }
void SettingForm::on_pushButton_116_clicked() { buttonClicked(116); }
void SettingForm::on_pushButton_117_clicked() { buttonClicked(117); }
void SettingForm::on_pushButton_118_clicked() { buttonClicked(118); }
void SettingForm::on_pushButton_119_clicked() { buttonClicked(119); }
void SettingForm::on_pushButton_120_clicked() { buttonClicked(120); }
void SettingForm::on_pushButton_121_clicked() { buttonClicked(121); }
void SettingForm::on_pushButton_122_clicked() { buttonClicked(122); }
void SettingForm::on_pushButton_123_clicked() { buttonClicked(123); }
void SettingForm::on_pushButton_124_clicked() { buttonClicked(124); }
void SettingForm::on_pushButton_125_clicked() { buttonClicked(125); }
void SettingForm::on_pushButton_126_clicked() { buttonClicked(126); }
void SettingForm::on_pushButton_127_clicked() { buttonClicked(127); }
void SettingForm::on_pushButton_128_clicked() { buttonClicked(128); }
void SettingForm::on_pushButton_129_clicked() { buttonClicked(129); }
void SettingForm::on_pushButton_130_clicked() { buttonClicked(130); }
void SettingForm::on_pushButton_131_clicked() { buttonClicked(131); }
void SettingForm::on_pushButton_132_clicked() { buttonClicked(132); }
void SettingForm::on_pushButton_133_clicked() { buttonClicked(133); }
void SettingForm::on_pushButton_134_clicked() { buttonClicked(134); }
void SettingForm::on_pushButton_135_clicked() { buttonClicked(135); }
void SettingForm::on_pushButton_136_clicked() { buttonClicked(136); }
void SettingForm::on_pushButton_137_clicked() { buttonClicked(137); }
void SettingForm::on_pushButton_138_clicked() { buttonClicked(138); }
// Last step key of page B: (139 - 100) / 2 = 19 in whole numbers, the twentieth row, and the odd
// number makes it a plus.
void SettingForm::on_pushButton_139_clicked() { buttonClicked(139); }
void SettingForm::on_pushButton_140_clicked() { buttonClicked(140); }
// 141 and 142 are page B's counterparts of 68 and 69, but their transfers start at parameter 23
// instead of 0.
void SettingForm::on_pushButton_141_clicked() { buttonClicked(141); }
void SettingForm::on_pushButton_142_clicked() { buttonClicked(142); }
// Leaves the menu for the keypad page. It hides the menu and clears its open flag, without
// requesting a transfer.
void SettingForm::on_pushButton_143_clicked() { buttonClicked(143); }
// The first slider's object name has no number, yet it must pass 1, since page A uses the slider
// number directly as the parameter number. Qt emits valueChanged for changes made by code as well
// as by dragging, so the slider slots also run while setParametri loads the page.
void SettingForm::on_horizontalSlider_valueChanged(int value) { sliderChanged(1, value); }
void SettingForm::on_horizontalSlider_2_valueChanged(int value) { sliderChanged(2, value); }
void SettingForm::on_horizontalSlider_3_valueChanged(int value) { sliderChanged(3, value); }
void SettingForm::on_horizontalSlider_4_valueChanged(int value) { sliderChanged(4, value); }
void SettingForm::on_horizontalSlider_5_valueChanged(int value) { sliderChanged(5, value); }
void SettingForm::on_horizontalSlider_6_valueChanged(int value) { sliderChanged(6, value); }
void SettingForm::on_horizontalSlider_7_valueChanged(int value) { sliderChanged(7, value); }
void SettingForm::on_horizontalSlider_8_valueChanged(int value) { sliderChanged(8, value); }
void SettingForm::on_horizontalSlider_9_valueChanged(int value) { sliderChanged(9, value); }
void SettingForm::on_horizontalSlider_10_valueChanged(int value) { sliderChanged(10, value); }
void SettingForm::on_horizontalSlider_11_valueChanged(int value) { sliderChanged(11, value); }
void SettingForm::on_horizontalSlider_12_valueChanged(int value) { sliderChanged(12, value); }
void SettingForm::on_horizontalSlider_13_valueChanged(int value) { sliderChanged(13, value); }
void SettingForm::on_horizontalSlider_14_valueChanged(int value) { sliderChanged(14, value); }
void SettingForm::on_horizontalSlider_15_valueChanged(int value) { sliderChanged(15, value); }
void SettingForm::on_horizontalSlider_16_valueChanged(int value) { sliderChanged(16, value); }
void SettingForm::on_horizontalSlider_17_valueChanged(int value) { sliderChanged(17, value); }
void SettingForm::on_horizontalSlider_18_valueChanged(int value) { sliderChanged(18, value); }
void SettingForm::on_horizontalSlider_19_valueChanged(int value) { sliderChanged(19, value); }
void SettingForm::on_horizontalSlider_20_valueChanged(int value) { sliderChanged(20, value); }
// Last slider of page A; sliderChanged treats 1 to 21 as parameter numbers.
void SettingForm::on_horizontalSlider_21_valueChanged(int value) { sliderChanged(21, value); }
// From here on the number selects a row of page B instead of a parameter: 22 - 22 = 0 is the first
// row, and the bank then decides the parameter.
void SettingForm::on_horizontalSlider_22_valueChanged(int value) { sliderChanged(22, value); }
void SettingForm::on_horizontalSlider_23_valueChanged(int value) { sliderChanged(23, value); }
void SettingForm::on_horizontalSlider_24_valueChanged(int value) { sliderChanged(24, value); }
void SettingForm::on_horizontalSlider_25_valueChanged(int value) { sliderChanged(25, value); }
void SettingForm::on_horizontalSlider_26_valueChanged(int value) { sliderChanged(26, value); }
void SettingForm::on_horizontalSlider_27_valueChanged(int value) { sliderChanged(27, value); }
void SettingForm::on_horizontalSlider_28_valueChanged(int value) { sliderChanged(28, value); }
void SettingForm::on_horizontalSlider_29_valueChanged(int value) { sliderChanged(29, value); }
void SettingForm::on_horizontalSlider_30_valueChanged(int value) { sliderChanged(30, value); }
void SettingForm::on_horizontalSlider_31_valueChanged(int value) { sliderChanged(31, value); }
void SettingForm::on_horizontalSlider_32_valueChanged(int value) { sliderChanged(32, value); }
void SettingForm::on_horizontalSlider_33_valueChanged(int value) { sliderChanged(33, value); }
void SettingForm::on_horizontalSlider_34_valueChanged(int value) { sliderChanged(34, value); }
void SettingForm::on_horizontalSlider_35_valueChanged(int value) { sliderChanged(35, value); }
void SettingForm::on_horizontalSlider_36_valueChanged(int value) { sliderChanged(36, value); }
void SettingForm::on_horizontalSlider_37_valueChanged(int value) { sliderChanged(37, value); }
void SettingForm::on_horizontalSlider_38_valueChanged(int value) { sliderChanged(38, value); }
void SettingForm::on_horizontalSlider_39_valueChanged(int value) { sliderChanged(39, value); }
void SettingForm::on_horizontalSlider_40_valueChanged(int value) { sliderChanged(40, value); }
// 41 - 22 = 19 is page B's last row. A further slider would need kPageBRows raised, or
// sliderChanged would ignore it.
void SettingForm::on_horizontalSlider_41_valueChanged(int value) { sliderChanged(41, value); }
