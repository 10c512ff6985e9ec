<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
<context>
    <name>camar::FormMainMenu</name>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="31"/>
        <source>Binarise</source>
        <translation>CAM 이진화</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="32"/>
        <source>Flip vertically</source>
        <translation>CAM 세로 뒤집기</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="33"/>
        <source>Labeling</source>
        <translation>CAM 레이블링</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="34"/>
        <source>Noise filter</source>
        <translation>CAM 잡영제거</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="35"/>
        <source>Find mark</source>
        <translation>CAM 마크찾기</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="36"/>
        <source>Track mark</source>
        <translation>CAM 마크트래킹</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_overlay.cpp" line="24"/>
        <source>Overlay</source>
        <translation>삽입 소스</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="37"/>
        <source>Warp overlay</source>
        <translation>동영상 입히기</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="76"/>
        <source>Save snapshot</source>
        <translation>스냅샷 저장</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="79"/>
        <source>Record</source>
        <translation>녹화</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="129"/>
        <source>Camera %1</source>
        <translation>카메라 %1</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="136"/>
        <source>Source</source>
        <translation>소스</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="140"/>
        <source>Demo camera</source>
        <translation>데모 카메라</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="150"/>
        <source>Open video or picture file...</source>
        <translation>동영상 또는 그림 파일 열기...</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="155"/>
        <source>Tracking</source>
        <translation>트래킹</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="156"/>
        <source>Steady tracking</source>
        <translation>안정된 트래킹</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="161"/>
        <source>All marks</source>
        <translation>모든 마크</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="179"/>
        <source>View</source>
        <translation>보기</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="180"/>
        <source>Show timing</source>
        <translation>시간 표시</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="183"/>
        <source>Follow the source&apos;s frame rate</source>
        <translation>소스의 프레임 속도 따르기</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="184"/>
        <source>Full screen</source>
        <translation>전체 화면</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="190"/>
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="226"/>
        <source>The source %1 has gone; using %2</source>
        <translation>소스 %1 이(가) 없어져 %2 을(를) 사용합니다</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="263"/>
        <source>Open video or picture file</source>
        <translation>동영상 또는 그림 파일 열기</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu.cpp" line="264"/>
        <source>Videos and pictures (*.mp4 *.avi *.mkv *.mov *.webm *.mjpeg *.mjpg *.jpg *.jpeg *.png *.bmp *.tif *.tiff *.webp);;All files (*)</source>
        <translation>동영상과 그림 (*.mp4 *.avi *.mkv *.mov *.webm *.mjpeg *.mjpg *.jpg *.jpeg *.png *.bmp *.tif *.tiff *.webp);;모든 파일 (*)</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_capture.cpp" line="33"/>
        <source>No picture to save yet</source>
        <translation>아직 저장할 그림이 없습니다</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_capture.cpp" line="41"/>
        <location filename="../../src/app/window/form_main_menu_capture.cpp" line="69"/>
        <source>Saved %1</source>
        <translation>저장했습니다: %1</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_capture.cpp" line="43"/>
        <source>Cannot save the snapshot: %1</source>
        <translation>스냅샷을 저장할 수 없습니다: %1</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_capture.cpp" line="56"/>
        <location filename="../../src/app/window/form_main_menu_capture.cpp" line="73"/>
        <source>Cannot record: %1</source>
        <translation>녹화할 수 없습니다: %1</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_capture.cpp" line="61"/>
        <source>Recording to %1</source>
        <translation>녹화 중: %1</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_capture.cpp" line="71"/>
        <source>Nothing recorded: no picture was shown</source>
        <translation>녹화된 것이 없습니다: 나온 화상이 없습니다</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_capture.cpp" line="89"/>
        <source>Recording stopped: %1</source>
        <translation>녹화가 멈췄습니다: %1</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_overlay.cpp" line="27"/>
        <source>Animation</source>
        <translation>동영상</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_overlay.cpp" line="28"/>
        <source>Picture</source>
        <translation>JPG</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_overlay.cpp" line="41"/>
        <source>Choose picture...</source>
        <translation>그림 선택...</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_overlay.cpp" line="42"/>
        <source>Choose picture</source>
        <translation>그림 선택</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_overlay.cpp" line="42"/>
        <source>Pictures (*.jpg *.jpeg *.png *.bmp *.tif *.tiff *.webp);;All files (*)</source>
        <translation>그림 (*.jpg *.jpeg *.png *.bmp *.tif *.tiff *.webp);;모든 파일 (*)</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_overlay.cpp" line="45"/>
        <source>Choose video...</source>
        <translation>동영상 선택...</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_overlay.cpp" line="46"/>
        <source>Choose video</source>
        <translation>동영상 선택</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_overlay.cpp" line="46"/>
        <source>Videos (*.mp4 *.avi *.mkv *.mov *.webm *.mjpeg *.mjpg);;All files (*)</source>
        <translation>동영상 (*.mp4 *.avi *.mkv *.mov *.webm *.mjpeg *.mjpg);;모든 파일 (*)</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_overlay.cpp" line="95"/>
        <source>Cannot use the picture: %1</source>
        <translation>그림을 쓸 수 없습니다: %1</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_overlay.cpp" line="111"/>
        <source>Cannot use the video: %1</source>
        <translation>동영상을 쓸 수 없습니다: %1</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_mark.cpp" line="35"/>
        <source>Print a mark...</source>
        <translation>마크 인쇄...</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_mark.cpp" line="37"/>
        <source>Save a mark as PDF...</source>
        <translation>마크를 PDF로 저장...</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_mark.cpp" line="39"/>
        <source>Show the sample mark</source>
        <translation>마크 예시 보기</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_mark.cpp" line="53"/>
        <source>Cannot print the mark</source>
        <translation>마크를 인쇄할 수 없습니다</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_mark.cpp" line="59"/>
        <source>Printed a mark of %1 mm: check it with the ruler</source>
        <translation>%1 mm 마크를 인쇄했습니다: 자로 크기를 확인하세요</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_mark.cpp" line="64"/>
        <source>Save a mark as PDF</source>
        <translation>마크를 PDF로 저장</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_mark.cpp" line="65"/>
        <source>PDF files (*.pdf)</source>
        <translation>PDF 파일 (*.pdf)</translation>
    </message>
    <message>
        <location filename="../../src/app/window/form_main_menu_mark.cpp" line="73"/>
        <source>Cannot save the mark: %1</source>
        <translation>마크를 저장할 수 없습니다: %1</translation>
    </message>
</context>
<context>
    <name>camar::MarkPage</name>
    <message>
        <location filename="../../src/app/mark_page.cpp" line="39"/>
        <source>Print at 100 % (actual size, not fitted to the page): the mark is %1 mm across, the ruler below 5 cm.</source>
        <translation>100 % 실제 크기로 인쇄하세요 (용지에 맞추지 말고): 마크는 가로 %1 mm, 아래의 자는 5 cm입니다.</translation>
    </message>
    <message>
        <location filename="../../src/app/mark_page.cpp" line="63"/>
        <source>5 cm</source>
        <translation>5 cm</translation>
    </message>
</context>
<context>
    <name>camar::TFormMain</name>
    <message>
        <location filename="../../src/app/window/form_main.cpp" line="83"/>
        <source>CAM을 찾을 수 없습니다.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>camar::VideoHud</name>
    <message>
        <location filename="../../src/app/window/video_hud.cpp" line="63"/>
        <source>%1 fps  %2 ms  age %3 ms</source>
        <translation>%1 fps  %2 ms  지연 %3 ms</translation>
    </message>
</context>
</TS>
