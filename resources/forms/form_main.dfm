object FormMain: TFormMain
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'CAM영상 증강현실  Ver1.0'
  ClientHeight = 658
  ClientWidth = 912
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = '굴림'
  Font.Style = []
  Position = poScreenCenter
  OnClose = FormClose
  OnCreate = FormCreate
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 912
    Height = 657
    Align = alTop
    BevelOuter = bvNone
    Color = $00464646
    object ImageBack: TImage
      Left = 96
      Top = 24
      Width = 713
      Height = 609
      Picture = 'pictures/tv_background.jpg'
      Stretch = True
    end
    object ZemButton1: TZemButton
      Left = 368
      Top = 576
      Width = 40
      Height = 26
      Color = clBtnFace
      OnClick = ZemButton1Click
      PictureNormal = 'pictures/button_on.bmp'
      PictureOver = 'pictures/button_on_over.bmp'
      Author = 'camar picture button, by the camar developers'
      DownImageRightOffset = 1
      DefaultBorder = False
    end
    object ZemButton2: TZemButton
      Left = 504
      Top = 576
      Width = 39
      Height = 26
      Color = clBtnFace
      OnClick = ZemButton2Click
      PictureNormal = 'pictures/button_off.bmp'
      PictureOver = 'pictures/button_off_over.bmp'
      Author = 'camar picture button, by the camar developers'
      DownImageRightOffset = 1
      DefaultBorder = False
    end
    object ShapeOnOff: TShape
      Left = 447
      Top = 588
      Width = 13
      Height = 13
      Brush.Color = clBlack
      Pen.Color = clGray
      Shape = stEllipse
    end
    object Label4: TLabel
      Left = 816
      Top = 592
      Width = 52
      Height = 13
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clYellow
      Font.Height = -12
      Font.Name = '굴림'
      Font.Style = []
      ParentFont = False
      Caption = '삽입 소스'
    end
    object ZemButton3: TZemButton
      Left = 16
      Top = 608
      Width = 57
      Height = 25
      Cursor = crHandPoint
      Color = clBtnFace
      Caption = 'Help'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clGreen
      Font.Height = -12
      Font.Name = '굴림'
      Font.Style = []
      Glyph = 'pictures/help_glyph.bmp'
      ParentFont = False
      OnClick = ZemButton3Click
      Author = 'camar picture button, by the camar developers'
      DefaultBorder = False
    end
    object PanelBack: TPanel
      Left = 136
      Top = 64
      Width = 640
      Height = 480
      BevelOuter = bvNone
      Color = clGray
      object Image1: TImage
        Left = 0
        Top = 0
        Width = 640
        Height = 480
        Align = alClient
      end
    end
    object CBoxSource: TComboBox
      Left = 816
      Top = 608
      Width = 81
      Height = 20
      Style = csDropDownList
      Items.Strings = (
        '동영상'
        'JPG')
      ItemIndex = 0
    end
  end
  object Panel2: TPanel
    Left = 8
    Top = 664
    Width = 793
    Height = 73
    Visible = False
    object Button1: TButton
      Left = 8
      Top = 8
      Width = 153
      Height = 33
      Caption = '별도창에 이미지 보기'
      OnClick = Button1Click
    end
    object Button2: TButton
      Left = 168
      Top = 8
      Width = 137
      Height = 33
      Caption = '여기에 이미지 보기'
      OnClick = Button2Click
    end
    object Button3: TButton
      Left = 312
      Top = 8
      Width = 153
      Height = 33
      Caption = 'CAM 영상 보기'
      OnClick = Button3Click
    end
    object Button4: TButton
      Left = 472
      Top = 8
      Width = 121
      Height = 33
      Caption = 'CAM 영상 그만'
      OnClick = Button4Click
    end
    object Label1: TLabel
      Left = 600
      Top = 8
      Width = 40
      Height = 12
      Caption = 'Interval'
    end
    object Edit1: TEdit
      Left = 600
      Top = 24
      Width = 41
      Height = 20
      Text = '66'
    end
    object CBBinary: TCheckBox
      Left = 8
      Top = 48
      Width = 97
      Height = 17
      Caption = 'CAM 이진화'
      Checked = True
    end
    object CBVFlip: TCheckBox
      Left = 104
      Top = 48
      Width = 129
      Height = 17
      Caption = 'CAM 세로 뒤집기'
    end
    object CBLabeling: TCheckBox
      Left = 232
      Top = 48
      Width = 105
      Height = 17
      Caption = 'CAM 레이블링'
      Checked = True
    end
    object CBNoise: TCheckBox
      Left = 336
      Top = 48
      Width = 105
      Height = 17
      Caption = 'CAM 잡영제거'
      Checked = True
    end
    object CBFindMark: TCheckBox
      Left = 440
      Top = 48
      Width = 105
      Height = 17
      Caption = 'CAM 마크찾기'
      Checked = True
    end
    object CBMarkTracking: TCheckBox
      Left = 552
      Top = 48
      Width = 113
      Height = 17
      Caption = 'CAM 마크트래킹'
      Checked = True
    end
    object CBMV: TCheckBox
      Left = 672
      Top = 48
      Width = 113
      Height = 17
      Caption = '동영상 입히기'
      Checked = True
    end
  end
  object Timer1: TTimer
    Enabled = False
    Interval = 100
    OnTimer = Timer1Timer
  end
end
